/*
 * Writes the orders as text: the fixed-width summary kept in the document and a one-line form of a
 * single plan. For the summary, SummaryBuilder walks the own characters and writes one block per
 * plan, four cells for each phase, then goes down into the nested plans. Encounter plans are
 * squeezed into the cells by encounterPlanParts, which also queues the spoken texts that the block
 * prints at its end. Along with the text the builder fills an index that leads from a line back to
 * its plan.
 */
#include "core/orders/OrdersSummary.h"

#include <algorithm>

#include "core/model/GameDocument.h"
#include "core/model/PlanOperations.h"
#include "core/model/Vocabulary.h"
#include "core/support/Format.h"

namespace marl {

namespace {

// Cut at `width` and filled up to it.
std::string fit(std::string_view text, size_t width, char fill)
{
    std::string s(text.substr(0, std::min(text.size(), width)));
    s.resize(width, fill);
    return s;
}

// What one phase shows in its column: beside the action's abbreviation, in brackets on the name
// row, on the encounter-plan row and on the row under it.
struct PhaseParts {
    // The builders fill these by position, so the order of the fields matters. Parts a builder
    // leaves out stay empty and show as filler.
    std::string kindRow{};
    std::string nameRow{};
    std::string planRow{};
    std::string extraRow{};
};

// Serves one rebuild of the document's summary. The part builders are members because they look up
// names in the document and share the queue of spoken texts.
class SummaryBuilder {
public:
    explicit SummaryBuilder(GameDocument& doc) : doc_(doc), radix_(doc.orderRadix()) {}

    void build();

private:
    using PartsBuilder = PhaseParts (SummaryBuilder::*)(const Order&);

    void block(PhasePlan& plan, int c, int depth);
    void phaseCells(const Order& o, std::string cells[4]);
    static PartsBuilder partsBuilder(int action);
    PhaseParts moveParts(const Order& o);
    PhaseParts provinceParts(const Order& o);
    PhaseParts searchParts(const Order& o);
    PhaseParts recruitParts(const Order& o);
    PhaseParts armyNumberParts(const Order& o);
    PhaseParts leaveParts(const Order& o);
    PhaseParts hireParts(const Order& o);
    PhaseParts characterParts(const Order& o);
    PhaseParts encounterParts(const Order& o);
    PhaseParts castParts(const Order& o);
    PhaseParts useParts(const Order& o);
    PhaseParts practiceParts(const Order& o);
    PhaseParts giveParts(const Order& o);
    PhaseParts numberParts(const Order& o);
    PhaseParts emptyParts(const Order& o);

    std::string spellTarget(int spell, int target) const;
    static std::string illusoryTerrain(int spell, uint8_t terrain);
    std::string treasureOfItem(int item) const;
    static std::string number(int n) { return format("%d", n); }

    // Column and row count from 1 in the text and from 0 in the number: with a radix of 50, 703 is
    // 14 and 3 and shows as "1504".
    std::string provinceId(int n) const { return format("%02d%02d", n / radix_ + 1, n % radix_ + 1); }
    std::string provinceNameOf(int n) const { return n < 0 ? std::string("?Province?") : doc_.provinceName(n / radix_, n % radix_); }
    // The garrison commander is tested before the range, as he has a fixed name instead of a
    // character record. Other numbers outside the table give an empty name.
    std::string characterName(int c) const
    {
        if (c == GARRISON_COMMANDER)
            return "Garr Cmdr";
        return c >= 0 && c < kCharacterSlots ? doc_.character(c).name.str() : std::string();
    }
    std::string featureKindOf(int f) const
    {
        return f >= 0 && f < kFeatureSlots ? std::string(featureKindName(doc_.feature(f).kind))
                                           : std::string();
    }
    static std::string armies(const std::vector<ListEntry>& list, size_t from, size_t count);

    GameDocument& doc_;
    int radix_;
    // Spoken texts of the plan being written, in the order its steps were placed. The block prints
    // and clears them before it enters a nested plan, so they stay with their own plan.
    std::vector<std::string> sayQueue_;
};

// A start beyond the end gives an empty string, so callers can slice a short list without
// checking. For five entries, from 2 and count 3 give the third to the fifth.
std::string SummaryBuilder::armies(const std::vector<ListEntry>& list, size_t from, size_t count)
{
    std::string s;
    for (size_t i = from; i < list.size() && i < from + count; ++i) {
        if (!s.empty())
            s += ',';
        s += list[i].value == ALL_ARMIES ? std::string("ALL") : format("%d", list[i].value);
    }
    return s;
}

// One builder per group of action kinds that show alike; a kind outside the table shows its
// target's number only.
SummaryBuilder::PartsBuilder SummaryBuilder::partsBuilder(int action)
{
    // An action is looked up by value, so the order of the entries is free. A new kind needs an
    // entry only if it shows more than its target's number.
    struct KindParts {
        int action;
        PartsBuilder build;
    };
    static constexpr KindParts kKinds[] = {
        {ACTION_MOVE, &SummaryBuilder::moveParts},
        {ACTION_EXPLORE, &SummaryBuilder::provinceParts},
        {ACTION_SPY, &SummaryBuilder::provinceParts},
        {ACTION_DEFEND, &SummaryBuilder::provinceParts},
        {ACTION_SEARCH, &SummaryBuilder::searchParts},
        {ACTION_RECRUIT, &SummaryBuilder::recruitParts},
        {ACTION_DISBAND, &SummaryBuilder::armyNumberParts},
        {ACTION_PICK_UP, &SummaryBuilder::armyNumberParts},
        {ACTION_LEAVE, &SummaryBuilder::leaveParts},
        {ACTION_HIRE, &SummaryBuilder::hireParts},
        {ACTION_FIRE, &SummaryBuilder::characterParts},
        {ACTION_TRAIL, &SummaryBuilder::characterParts},
        {ACTION_ENCOUNTER, &SummaryBuilder::encounterParts},
        {ACTION_PURSUE, &SummaryBuilder::encounterParts},
        {ACTION_CAST, &SummaryBuilder::castParts},
        {ACTION_USE, &SummaryBuilder::useParts},
        {ACTION_PRACTICE, &SummaryBuilder::practiceParts},
        {ACTION_GIVE, &SummaryBuilder::giveParts},
        {EMPTY_ACTION, &SummaryBuilder::emptyParts},
        {ACTION_WA, &SummaryBuilder::numberParts},
        {ACTION_ST, &SummaryBuilder::numberParts},
        {ACTION_MA, &SummaryBuilder::numberParts},
    };
    for (const KindParts& kind : kKinds)
        if (kind.action == action)
            return kind.build;
    return &SummaryBuilder::numberParts;
}

void SummaryBuilder::phaseCells(const Order& o, std::string cells[4])
{
    // The cells of a phase must be equally wide or the columns shift. With a two-letter
    // abbreviation the first has 1 + 2 + 2 + 7 + 1 = 13 characters, and the three below have 1 +
    // 11 + 1 = 13. Longer parts are cut by fit.
    PhaseParts parts = (this->*partsBuilder(o.action))(o);
    std::string cell1 = "(" + std::string(actionAbbreviation(o.action)) + ")_" + fit(parts.kindRow, 7, '_') + " ";
    cells[0] = fit(cell1, kSummaryCellWidth, '_');
    cells[1] = "(" + fit(parts.nameRow, 11, '_') + ")";
    cells[2] = " " + fit(parts.planRow, 11, '_') + " ";
    // Filled with spaces instead of underscores, because the block drops this row when it is blank
    // in all phases.
    cells[3] = " " + fit(parts.extraRow, 11, ' ') + " ";
}

PhaseParts SummaryBuilder::moveParts(const Order& o) { return {"to " + provinceId(o.target), provinceNameOf(o.target)}; }

PhaseParts SummaryBuilder::provinceParts(const Order& o) { return {provinceId(o.target), provinceNameOf(o.target)}; }

PhaseParts SummaryBuilder::searchParts(const Order& o)
{
    // Two parts of 11 characters, the width of the plan row and of the row under it. Passing the
    // queue makes the plan's spoken texts appear below the block.
    std::vector<std::string> plan = encounterPlanParts(o.list, 2, 11, &sayQueue_);
    return {number(o.target), featureKindOf(o.target), plan[0], plan[1]};
}

// The army types, four on the plan row and four under it.
PhaseParts SummaryBuilder::recruitParts(const Order& o)
{
    PhaseParts parts{o.target == 255 ? std::string("for the") : format("for %d", o.target), characterName(o.target)};
    // Shows at most eight types; further recruits of the order do not appear in the summary.
    for (size_t i = 0; i < o.list.size() && i < 8; ++i) {
        std::string& part = i < 4 ? parts.planRow : parts.extraRow;
        if (!part.empty())
            part += ',';
        part += armyTypeCode(o.list[i].value);
    }
    return parts;
}

PhaseParts SummaryBuilder::armyNumberParts(const Order& o)
{
    // Spreads up to 2 + 3 + 3 + 3 = 11 armies over the rows. The first gets two because its part
    // is 7 characters wide, just enough for "123,456", while the others hold 11, enough for three
    // such numbers.
    return {armies(o.list, 0, 2), armies(o.list, 2, 3), armies(o.list, 5, 3), armies(o.list, 8, 3)};
}

PhaseParts SummaryBuilder::leaveParts(const Order& o)
{
    std::string to = o.param2 == GARRISON_COMMANDER ? std::string("to GC") : format("to %d", o.param2);
    // The receiver takes the first row, which leaves room for nine armies.
    return {to, armies(o.list, 0, 3), armies(o.list, 3, 3), armies(o.list, 6, 3)};
}

PhaseParts SummaryBuilder::hireParts(const Order& o)
{
    return {number(o.target), characterName(o.target), format("For %d gold", o.param2)};
}

PhaseParts SummaryBuilder::characterParts(const Order& o) { return {number(o.target), characterName(o.target)}; }

PhaseParts SummaryBuilder::encounterParts(const Order& o)
{
    std::vector<std::string> plan = encounterPlanParts(o.list, 2, 11, &sayQueue_);
    return {number(o.target), characterName(o.target), plan[0], plan[1]};
}

PhaseParts SummaryBuilder::castParts(const Order& o)
{
    // The order's target names the spell itself; what it is cast on is in param2, and extra holds
    // the terrain for Illusory Terrain.
    int spell = orderSpell(doc_, o);
    return {spellInfo(spell).abbreviation, spellTarget(spell, o.param2), illusoryTerrain(spell, o.extra)};
}

PhaseParts SummaryBuilder::useParts(const Order& o)
{
    int spell = orderSpell(doc_, o);
    return {number(o.target), spellTarget(spell, o.param2), illusoryTerrain(spell, o.extra)};
}

PhaseParts SummaryBuilder::practiceParts(const Order& o) { return {std::string(abilityAbbreviation(o.target))}; }

PhaseParts SummaryBuilder::giveParts(const Order& o)
{
    // The values 0 and 255 stand for no price and leave the row empty.
    std::string price = o.extra != 0 && o.extra != 255 ? format("For %d", o.extra) : std::string();
    return {number(o.target), treasureOfItem(o.target), format("To %d", o.param2), price};
}

PhaseParts SummaryBuilder::numberParts(const Order& o) { return {number(o.target)}; }

PhaseParts SummaryBuilder::emptyParts(const Order&) { return {}; }

// What a spell is cast on; nothing for the spells that need no target.
std::string SummaryBuilder::spellTarget(int spell, int target) const
{
    // These are tested by number first, so they show no target whatever their spell record says.
    if (spell == SPELL_SKELETAL_ARMY || spell == SPELL_INVISIBILITY || spell == SPELL_GATE_ANGEL || spell == SPELL_NONE)
        return {};
    // The cell keeps 11 characters, so after "1504-" six letters of the province's name remain.
    if (spellInfo(spell).target == SpellTarget::Province)
        return provinceId(target) + "-" + provinceNameOf(target);
    if (spell == SPELL_HIDE_FEATURE)
        return format("%d-", target) + featureKindOf(target);
    if (spell == SPELL_LOCATE_OBJECT)
        return format("%d", target);
    // The remaining spells are taken to work on a character; a number outside the table shows
    // nothing.
    return characterName(target);
}

std::string SummaryBuilder::illusoryTerrain(int spell, uint8_t terrain)
{
    return spell == SPELL_ILLUSORY_TERRAIN ? "->" + std::string(terrainName(terrain)) : std::string();
}

std::string SummaryBuilder::treasureOfItem(int item) const
{
    if (item < 0 || item >= kItemSlots)
        return {};
    int kind = doc_.item(item).kind;
    return kind >= 0 && kind < kTreasureKinds ? doc_.treasureName(kind).str() : std::string();
}

// Writes the block of one plan and then, after it, the blocks of its nested plans, one level
// deeper. The character c may be the garrison commander, who can receive no character record here.
void SummaryBuilder::block(PhasePlan& plan, int c, int depth)
{
    // Taken before the first row is pushed, so the entry holds the line where the block begins. It
    // keeps the address of the plan itself, so the index is good only while that plan stays where
    // it is.
    doc_.actionIndex.push_back({static_cast<int16_t>(c), static_cast<int16_t>(doc_.actionsText.size()), &plan});

    std::string rows[4];
    rows[0] = fit(" " + std::to_string(c), 12, '_') + " ";
    // The -1 is outside the character table, so the garrison commander's name cell stays blank
    // here.
    rows[1] = "(" + fit(characterName(c == GARRISON_COMMANDER ? -1 : c), 11, '_') + ")";
    rows[2] = " Enctr Plans:";
    rows[3] = std::string(kSummaryCellWidth, ' ');

    for (int i = 0; i < kPhaseCount; ++i) {
        std::string cells[4];
        // With firstPhase 2 and lastPhase 4, phases 0 and 1 show as unemployed, 2 to 4 show their
        // orders and the later ones stay blank. The fixed texts are 13 characters wide like the
        // cells of phaseCells.
        if (i < plan.firstPhase) {
            cells[0] = "(--)________ ";
            cells[1] = "(Unemployed_)";
            cells[2] = " ___________ ";
            cells[3] = std::string(kSummaryCellWidth, ' ');
        } else if (i > plan.lastPhase) {
            cells[0] = "(__)________ ";
            cells[1] = "(___________)";
            cells[2] = " ___________ ";
            cells[3] = std::string(kSummaryCellWidth, ' ');
        } else {
            // Phases are handled in order because their encounter plans add to the shared queue of
            // spoken texts.
            phaseCells(plan.orders[i], cells);
        }
        for (int r = 0; r < 4; ++r)
            rows[r] += cells[r];
    }
    doc_.actionsText.push_back(rows[0]);
    doc_.actionsText.push_back(rows[1]);
    doc_.actionsText.push_back(rows[2]);
    // The row is left out when it is blank, so the number of lines in a block varies; find a block
    // through actionIndex, not by counting.
    if (rows[3].find_first_not_of(' ') != std::string::npos)
        doc_.actionsText.push_back(rows[3]);

    // Comes after the phases, so its spoken texts follow theirs in the queue.
    doc_.actionsText.push_back(" Spec Plan:   " + encounterPlanParts(plan.specialPlan, 1, kSpecialPlanWidth, &sayQueue_)[0]);

    int k = doc_.kingNumber;
    // Kingdom-wide choices belong to the king's main plan; the depth test keeps them from being
    // repeated under a nested plan.
    if (c == k && depth == 0 && k >= 0 && k < kKingdomSlots) {
        const Kingdom& kingdom = doc_.kingdom(k);
        auto maskLine = [&](const char* label, uint32_t mask) {
            if (mask == 0)
                return;
            std::string line = label;
            bool first = true;
            // Bit j stands for kingdom j, and the limit of 32 keeps the shift inside the mask. The
            // own kingdom is skipped: for king 2 a mask of 22 (bits 1, 2 and 4) lists "1,4".
            for (int j = 0; j < std::min<int>(doc_.kingdomCount, 32); ++j) {
                if (j == k || !(mask & (1u << j)))
                    continue;
                if (!first)
                    line += ',';
                line += std::to_string(j);
                first = false;
            }
            doc_.actionsText.push_back(line);
        };
        maskLine(" Treat: ", kingdom.treatMask);
        maskLine(" Break: ", kingdom.breakMask);
        // The vote field has two uses: while a vote is called it names the chosen kingdom,
        // otherwise the value VOTE_CALLED in it means that this king calls for one.
        if (doc_.voteState == VOTE_CALLED) {
            if (kingdom.vote == doc_.noKingdom)
                doc_.actionsText.push_back(" Vote: No one");
            else
                doc_.actionsText.push_back(format(" Vote: %s (%d)", characterName(kingdom.vote).c_str(), kingdom.vote));
        } else if (kingdom.vote == static_cast<uint16_t>(VOTE_CALLED)) {
            doc_.actionsText.push_back(" Call for Vote");
        }
        // Read while the text is built, so the document has to be marked modified before the
        // rebuild for this line to appear.
        if (doc_.IsModified())
            doc_.actionsText.push_back(" The game turn for this kingdom has changed and needs to be saved");
    }

    // The star matches the one encounterStepText puts on the step. The queue must be emptied
    // before the recursion below, or the nested blocks would print these texts again.
    for (const std::string& say : sayQueue_)
        doc_.actionsText.push_back("* " + say);
    sayQueue_.clear();
    doc_.actionsText.push_back(" ");

    // Bounds the recursion: plans nested deeper than the limit are not shown.
    if (depth >= kMaxPlanNesting)
        return;
    for (int i = 0; i < kPhaseCount; ++i) {
        Order& o = plan.orders[i];
        if (o.nestedPlan)
            block(*o.nestedPlan, nestedPlanCharacter(o), depth + 1);
    }
}

void SummaryBuilder::build()
{
    doc_.actionsText.clear();
    doc_.actionIndex.clear();
    sayQueue_.clear();
    doc_.actionsText.push_back(kSummaryHeader);
    // A character still in the own list but now in another kingdom is skipped. The plan goes in by
    // reference, since its address ends up in the index.
    for (uint8_t c : doc_.ownCharacters)
        if (doc_.kingdomOfCharacter(c) == doc_.kingNumber)
            block(doc_.orderTable[c], c, 0);
}

// The comma is counted as part of the step before it, so the width checks in encounterPlanParts
// allow for it.
std::string stepText(const ListEntry& e, bool hasNext)
{
    std::string s = encounterStepText(e);
    if (hasNext)
        s += ",";
    return s;
}

}  // namespace

// Use and Give show the item, or "-ALL" for 255. A Say step gets only a star, as its text is too
// long for a cell and is printed apart.
std::string encounterStepText(const ListEntry& e)
{
    std::string s(encounterAbbreviation(e.value));
    if (e.value == ENC_CAST)
        s += std::string("-") + spellInfo(e.param).abbreviation;
    else if (e.value == ENC_USE || e.value == ENC_GIVE)
        s += e.param == 255 ? std::string("-ALL") : format("-%d", e.param);
    else if (e.value == ENC_SAY)
        s += "*";
    return s;
}

// Fills the first part with whole steps and lets the second take over at the step where the first
// stopped. The result has `parts` entries, at least one being required, and steps go into the
// first two at most. Only steps that are placed queue their spoken text; sayQueue may be null.
std::vector<std::string> encounterPlanParts(const std::vector<ListEntry>& plan, int parts, size_t width,
                                            std::vector<std::string>* sayQueue)
{
    std::vector<std::string> out(static_cast<size_t>(parts));
    if (plan.empty()) {
        out[0] = "_?_________";
        return out;
    }
    auto queueSay = [&](const ListEntry& e) {
        // Past the limit the step keeps its star but its text is not listed.
        if (e.value == ENC_SAY && sayQueue && sayQueue->size() < kSayQueueLimit)
            sayQueue->push_back(e.text);
    };

    size_t i = 0;
    std::string& first = out[0];
    for (; i < plan.size(); ++i) {
        bool hasNext = i + 1 < plan.size();
        std::string step = stepText(plan[i], hasNext);
        // Cannot wrap around, because a step is added only when it fits the space that is left.
        size_t free = width - first.size();
        if (step.size() <= free) {
            // With a single part there is nowhere to continue, so a step that would leave too
            // little room for "..." is replaced by it. At width 11 with "AA,BB," placed, 5 are
            // free; "CC," would leave 2, so the line ends as "AA,BB,...".
            if (parts == 1 && hasNext && free - step.size() <= 2) {
                first += "...";
                return out;
            }
            first += step;
            queueSay(plan[i]);
        } else if (hasNext && step.size() == free + 1) {
            step.pop_back();
            first += step;
            queueSay(plan[i]);
        } else {
            break;
        }
    }
    if (parts == 1 || i >= plan.size())
        return out;

    std::string& second = out[1];
    // Continues with the same i, so the step that ended the first loop is the first one here.
    for (; i < plan.size(); ++i) {
        bool hasNext = i + 1 < plan.size();
        std::string step = stepText(plan[i], hasNext);
        // A step that would leave no room for "..." after it (or would not fit at all) gives way to it.
        if (hasNext && second.size() + step.size() + 3 > width) {
            second += "...";
            break;
        }
        second += step;
        queueSay(plan[i]);
    }
    // The last step is added without a width check and may run over: 8 characters plus "CC-12"
    // make 13 and are cut to 11, leaving "CC-" at the end.
    if (second.size() > width)
        second.resize(width);
    return out;
}

// Rebuilds text and index together from nothing; the line numbers and plan pointers of the former
// index no longer apply afterwards.
void buildActionsText(GameDocument& doc)
{
    SummaryBuilder builder(doc);
    builder.build();
}

// Puts the employed phases of one plan on a single line, for example "Name(7): RE GC // LE to 5".
// Unlike the summary it leaves out lists and nested plans, and it changes nothing in the document.
std::string orderStatusLine(const GameDocument& doc, int c, const PhasePlan& plan)
{
    std::string name = c >= 0 && c < kCharacterSlots ? doc.character(c).name.str() : std::string();
    std::string line = format("%s(%d): ", name.c_str(), c);
    int radix = doc.orderRadix();
    auto province = [&](int n) { return format(" %02d%02d", n / radix + 1, n % radix + 1); };
    auto spellPart = [&](int spell, int q) {
        const SpellInfo& info = spellInfo(spell);
        std::string s = std::string(" ") + info.abbreviation;
        // Without a spell there is no target to show, so only the abbreviation is given.
        if (spell == SPELL_NONE)
            return s;
        // Mirror Image and Illusory Hero are named apart so that their number shows whatever
        // target kind their record gives.
        if (info.target == SpellTarget::Character || info.target == SpellTarget::Feature ||
            info.target == SpellTarget::Item || spell == SPELL_MIRROR_IMAGE || spell == SPELL_ILLUSORY_HERO)
            s += format(" %d", q);
        else if (info.target == SpellTarget::Province)
            s += province(q);
        return s;
    };
    bool first = true;
    // A plan with a negative first phase gives just the name and number. The upper bound is held
    // to the last phase so that the index stays inside the orders.
    if (plan.firstPhase >= 0) {
        for (int i = plan.firstPhase; i <= std::min<int>(plan.lastPhase, kPhaseCount - 1); ++i) {
            const Order& o = plan.orders[i];
            std::string text;
            int t = o.target;
            int q = o.param2;
            switch (o.action) {
            case EMPTY_ACTION:
                text = "??";
                break;
            case ACTION_MOVE:
            case ACTION_EXPLORE:
            case ACTION_SPY:
            case ACTION_DEFEND:
                text = std::string(actionAbbreviation(o.action)) + province(t);
                break;
            case ACTION_RECRUIT:
                text = "RE" + (t == 255 ? std::string(" GC") : format(" for %d", t));
                break;
            case ACTION_DISBAND:
            case ACTION_PICK_UP:
                text = std::string(actionAbbreviation(o.action)) + " ...";
                break;
            case ACTION_LEAVE:
                text = "LE" + (q == GARRISON_COMMANDER ? std::string(" GC") : format(" to %d", q));
                break;
            case ACTION_CAST:
                text = "CA" + spellPart(t, q);
                break;
            case ACTION_USE:
                // The item's spell decides how param2 is shown, as it does for a Cast order.
                text = format("US-%d", t) + spellPart(itemSpell(doc, t), q);
                break;
            case ACTION_PRACTICE:
                text = "PR " + std::string(abilityAbbreviation(t));
                break;
            default:
                text = std::string(actionAbbreviation(o.action)) + format(" %d", t);
                break;
            }
            if (!first)
                line += " // ";
            line += text;
            first = false;
        }
    }
    return line;
}

}  // namespace marl
