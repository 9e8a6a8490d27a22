#pragma once
// What the Enter Moves dialog edits and shows: a working copy of one phase of a character's plan
// (or of its special encounter plan), the page of lists built from the game state for the
// working action, the rules for typed values, Add and Del, and the closing rule.  The dialog only
// shows the page and forwards the user's edits here.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/map/HexGeometry.h"
#include "core/model/OrderPreset.h"
#include "core/model/PhasePlan.h"

namespace marl {

class GameDocument;

// Control groups a page shows.
enum PageGroup : unsigned {
    GROUP_MAIN_LIST = 1,      // 104
    GROUP_ORDER_LIST = 2,     // 105
    GROUP_ADD_DEL = 4,        // Add and Del
    GROUP_SECOND_LIST = 8,    // 110 with its label
    GROUP_GOLD = 16,          // 114
    GROUP_SPELL_TARGET = 32,  // 118 with its prompt
    GROUP_TERRAIN = 64,       // 121
};

struct PageList {
    std::vector<std::string> entries;
    int selected = -1;  // the entry that stands for the working value, -1 for none
    std::string text;   // what an editable field shows: the selected entry, or the value rewritten
};

struct EnterMovesPage {
    std::string hint;
    unsigned groups = 0;
    std::string secondLabel;
    PageList main;          // 104
    PageList second;        // 110
    PageList order;         // 105: the order's list, or the Hire prices
    std::string gold;       // 114
    std::string spellPrompt;
    PageList spellTargets;  // 118
    PageList terrains;      // 121
};

// The small dialog Add opens for an encounter step that takes a parameter.
enum class Companion { None, CombatSpell, UseItem, GiveItem, Say };

struct AddRequest {
    bool possible = false;  // false: the text names nothing that can be added
    int choice = -1;        // the encounter choice
    Companion companion = Companion::None;
};

// How the dialog was closed.
// MoveTo: Move To with the Move page's province, in place of storing the one Move.
enum class DialogEnd { Cancel, Ok, NextPhase, MoveTo };

inline constexpr const char* kGarrisonCommanderEntry = "GC  Garr. Cmdr";
// The hint of a phase without an action.
inline constexpr const char* kChooseActionHint = "Choose an action";

class EnterMovesModel {
public:
    // phase -1 edits the special encounter plan.  The caller has made sure the phase is not
    // before the plan's first phase.
    EnterMovesModel(const GameDocument& doc, const PhasePlan& plan, int c, int phase,
                    const std::optional<OrderPreset>& preset = std::nullopt);

    const Order& working() const { return order_; }
    int character() const { return c_; }
    int phase() const { return phase_; }
    bool specialPlan() const { return phase_ < 0; }
    // The special plan and the Search, Encounter and Pursue pages edit an encounter plan.
    bool encounterPage() const;
    bool nextPhaseAllowed() const { return nextAllowed_; }
    // Move To fills the phases from this one along the route to the Move's province.
    bool moveToAllowed() const { return phase_ >= 0 && order_.action == ACTION_MOVE; }
    MapPoint position() const { return position_; }
    // The target for a Cast, the item's spell for a Use, otherwise no spell.
    int spellInForce() const;
    // "Special Encounter Plan for NAME" or "Orders for: NAME, phase N" (game text bytes).
    std::string caption() const;
    EnterMovesPage page() const;

    // A new action from the action list: resets the order when the kind changes.
    void changeAction(int action);

    // Typing into a field (or choosing an entry, whose text is passed the same way).
    struct Edit {
        bool pageChanged = false;           // the page must be rebuilt
        std::optional<std::string> text;    // the field's text completed
    };
    Edit mainEdited(std::string_view text);
    // The field's text rewritten when the focus leaves it, if the page rewrites it.
    std::optional<std::string> mainLeft() const;
    void secondEdited(std::string_view text);
    std::optional<std::string> secondLeft() const;
    void orderLineSelected(int line);
    // False when the text is an amount the order cannot hold (above 255): the field keeps the
    // amount it had.
    bool goldEdited(std::string_view text);
    void spellTargetEdited(std::string_view text);
    void terrainSelected(int index);

    // Add, given the main list's text.  Encounter pages first say what they need; the step is
    // added with the companion dialog's answer (ignored for steps without a parameter).
    AddRequest addRequest(std::string_view mainText) const;
    bool addEncounterStep(int choice, std::string_view answer);
    // Army types and armies.
    bool addEntry(std::string_view mainText);
    // The combat spells the Cast step may still take, "HO Holy Symbol", ...
    std::vector<std::string> combatSpellChoices() const;
    // The character's items, "%-3d NAME".
    std::vector<std::string> itemChoices() const;
    // Removes line `line` of the order's list; returns the line to select afterwards (-1: none).
    int removeEntry(int line);

    // "C&lear": the phase (or the special plan) becomes empty.
    void clear();
    // Closing with OK or Next Phase: the nested-plan rule.
    void accept();
    // accept(), then the check of the order before it is stored: false when the check refuses
    // it (its message shown through the document's interface); the working copy stays as the
    // player left it, for the dialog to stay open on.
    bool acceptIfValid();
    // Stores the accepted copy: the special plan's list, or the phase through setOrder.
    void store(GameDocument& doc, PhasePlan& plan) const;

private:
    struct Listed {
        std::vector<std::string> texts;
        std::vector<int> values;
        void add(std::string t, int v) { texts.push_back(std::move(t)); values.push_back(v); }
        PageList select(int value) const;
    };
    int provinceNumber(int x, int y) const { return x * radix_ + y; }
    std::optional<int> typedProvince(std::string_view text) const;
    std::string provinceEntry(int x, int y) const;
    std::string provinceOfNumber(int n) const;
    std::string characterEntry(int c) const;
    std::string featureEntry(int f) const;
    std::string itemEntry(int i) const;
    bool inList(int value) const;
    Listed charactersHere(bool includeSelf) const;
    Listed featuresHere() const;
    // Every character of the game that has a name, wherever it is (or is not known to be).
    Listed allCharacters() const;
    Listed provincesAround(int steps) const;
    Listed encounterChoices() const;
    Listed armyTypes() const;
    Listed armies() const;
    Listed itemsOf(int holder) const;
    void spellPage(EnterMovesPage& page, int spell) const;

    // The page in the making: drafted by the builder of the order's kind (EnterMoves.cpp).
    struct PageDraft;
    using PageBuilder = void (EnterMovesModel::*)(PageDraft&) const;
    static PageBuilder pageBuilder(int action);
    void draftProvincePage(PageDraft& d) const;   // Move, Defend
    void draftLookPage(PageDraft& d) const;       // Explore, Spy
    void draftSearchPage(PageDraft& d) const;
    void draftChallengePage(PageDraft& d) const;  // Encounter, Pursue
    void draftRecruitPage(PageDraft& d) const;
    void draftArmiesPage(PageDraft& d) const;     // Disband, Leave, Pick Up
    void draftHirePage(PageDraft& d) const;
    void draftFirePage(PageDraft& d) const;
    void draftTrailPage(PageDraft& d) const;
    void draftCastPage(PageDraft& d) const;
    void draftUsePage(PageDraft& d) const;
    void draftPracticePage(PageDraft& d) const;
    void draftGivePage(PageDraft& d) const;
    void draftEmptyPage(PageDraft& d) const;
    void addEncounterSteps(PageDraft& d) const;
    void addChosenArmies(PageDraft& d) const;
    std::string typedMainText() const;
    void resetSpellTarget(int spell);

    const GameDocument& doc_;
    const PhasePlan& plan_;
    int c_;
    int phase_;
    int radix_;
    bool nextAllowed_ = false;
    MapPoint position_;
    Order order_;
};

// True when `phase` lies before the plan's first phase, where nothing can be entered.
bool phaseBeforeFirst(const PhasePlan& plan, int phase);

// The edit loop of one character: each round fills a model for the phase, lets `runDialog` show
// it (Move To ends it with the route's moves, core/document/OrderCommands), validates and stores
// the accepted copy, and after "Next Phase" carries on with the next phase (from the special
// plan with the first phase).  A copy the check refuses is shown again by `runDialog` with the
// same model, until it passes or the player cancels.  `afterStore` is told of every stored edit
// with the model that was stored.  Editing a phase before the first one beeps and stops.
void runPhaseEdits(GameDocument& doc, int phase, int c, PhasePlan& plan, std::optional<OrderPreset> preset,
                   const std::function<DialogEnd(EnterMovesModel&)>& runDialog,
                   const std::function<void(const EnterMovesModel&)>& afterStore);

}  // namespace marl
