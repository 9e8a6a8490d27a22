/*
 * Turns the text of a script into orders and puts a batch of orders into the document, all or
 * none. Parsing cuts the text into lines and reads each word by word through a LineReader, which
 * keeps the position and the reason of a failure. Applying works on copies of the characters'
 * plans: an order that differs from the one held passes through OrderChecker and is then set in
 * the copy. The copies reach the document only when nothing was refused. Parsing checks form and
 * number ranges, while kingdom, phase span and duplicates are left to the applying step.
 */
#include "core/document/ScriptedOrders.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>

#include "core/document/EnterMoves.h"
#include "core/model/GameDocument.h"
#include "core/model/PlanOperations.h"
#include "core/orders/OrderValidation.h"
#include "core/orders/RefreshTexts.h"
#include "core/support/Format.h"
#include "core/support/UserInterface.h"

namespace marl {

namespace {

// The empty action is accepted beside the table, so that a script can clear a phase.
bool enterable(int action)
{
    return action == EMPTY_ACTION ||
           std::find(kEnterableActions.begin(), kEnterableActions.end(), action) != kEnterableActions.end();
}

// Falls back from the entry name to the abbreviation and then to the bare number, so a refusal has
// something to print even for an action without a name.
std::string actionName(int action)
{
    std::string_view name = actionEntryName(action);
    if (name.empty())
        name = actionAbbreviation(action);
    return name.empty() ? format("%d", action) : std::string(name);
}

// Reports the first step outside 0 to kEncounterChoiceCount - 1; an empty list passes.
std::string encounterRefusal(const std::vector<ListEntry>& list)
{
    for (const ListEntry& e : list)
        if (e.value < 0 || e.value >= kEncounterChoiceCount)
            return format("%d is not an encounter step", static_cast<int>(e.value));
    return {};
}

// Keeps a reference to the document, which must outlive the checker. The check calls itself for
// the orders of a nested plan, so the same rules hold at each depth.
class OrderChecker {
public:
    explicit OrderChecker(const GameDocument& doc) : doc_(doc) {}

    // The refusal of an order entered into `phase` of `plan`, or empty.  `order` gets its list
    // kind and, when it takes one, its nested plan (the script's, checked, or a fresh one).
    std::string check(const PhasePlan& plan, int c, int phase, Order& order, bool nestedGiven, int depth)
    {
        // An empty order skips both span tests below, so it can clear a phase outside the plan's
        // span. Phases count from 0 here and from 1 in the messages: phase 0 is shown as 1.
        bool empty = isEmptyPhase(order);
        if (!empty && phaseBeforeFirst(plan, phase))
            return format("phase %d comes before the first phase this character acts in (%d)", phase + 1,
                          plan.firstPhase + 1);
        if (!empty && phase > plan.lastPhase)
            return format("phase %d comes after the last phase this character acts in (%d)", phase + 1,
                          plan.lastPhase + 1);
        if (!enterable(order.action))
            return format("action %d cannot be entered", static_cast<int>(order.action));
        // Whatever else came with an empty order is dropped, so no leftover target or list is
        // stored in the phase.
        if (empty)
            order = Order{};
        // The action decides the kind from here on, even over one the script gave.
        order.listKind = listKindOfAction(order.action);
        if (order.listKind == LIST_NONE && !order.list.empty())
            return format("a %s order takes no list", actionName(order.action).c_str());
        if (std::string refusal = typedValueRefusal(order); !refusal.empty())
            return refusal;
        // validateOrder reports through a user interface; the recording one collects its messages
        // so that the last can serve as the refusal and no box is shown.
        RecordingUserInterface said;
        if (!validateOrder(doc_, order, said))
            return said.messages.empty() ? std::string("the order is not valid") : said.messages.back().text;
        if (!orderTakesNestedPlan(doc_, order, phase)) {
            // Drops a nested plan the script gave, or one carried over from the order being
            // replaced, when the new order has no use for it.
            order.nestedPlan.reset();
            return {};
        }
        // The span and start of the nested plan come from this fresh one; a given plan adds only
        // its special plan and orders to it.
        auto fresh = std::make_unique<PhasePlan>(freshNestedPlan(doc_, plan, c, phase));
        if (nestedGiven && order.nestedPlan) {
            // Depth is 0 for an order in the character's own plan. With a limit of 2, a plan given
            // at depth 0 passes (1 < 2) and one inside it, at depth 1, is refused.
            if (depth + 1 >= kMaxPlanNesting)
                return "the nested plans nest too deep";
            const PhasePlan& given = *order.nestedPlan;
            fresh->specialPlan = copyList(given.specialPlan, LIST_ENCOUNTER);
            int nestedCharacter = nestedPlanCharacter(order);
            for (int p = 0; p < kPhaseCount; ++p) {
                // A copy, because the check rewrites the order it is handed and the given plan is
                // const here.
                Order inner = given.orders[p];
                if (isEmptyPhase(inner) && !inner.nestedPlan)
                    continue;
                // The inner phase is measured against the fresh plan's span. Each level puts its
                // own phase in front of the reason, so a deep refusal reads from the outer plan
                // inwards.
                std::string refusal = check(*fresh, nestedCharacter, p, inner, inner.nestedPlan != nullptr, depth + 1);
                if (!refusal.empty())
                    return format("in the nested plan, phase %d: %s", p + 1, refusal.c_str());
                fresh->orders[p] = std::move(inner);
            }
        }
        // Without a given plan the fresh one is stored as it is, replacing even a nested plan
        // copied from the previous order.
        order.nestedPlan = std::move(fresh);
        return {};
    }

private:
    // What the dialog's fields accept when a value is typed: a province of the map for a Move or
    // Defend, a character of the game for a Hire, Fire or Trail, a known step for an encounter plan.
    std::string typedValueRefusal(const Order& order) const
    {
        switch (order.action) {
        case ACTION_MOVE:
        case ACTION_DEFEND: {
            // The target packs both coordinates: with a radix of 100, 1205 would be x 12 and y 5.
            // Negative targets need their own test, since -5 gives x 0 and y -5, which both pass
            // the upper limits.
            int radix = doc_.orderRadix();
            int x = order.target / radix;
            int y = order.target % radix;
            if (order.target < 0 || x > std::min<int>(doc_.xLast, kMapColumns - 1) ||
                y > std::min<int>(doc_.yLast, kMapRows - 1))
                return format("the target %d of the %s is not a province of the map", order.target,
                              actionName(order.action).c_str());
            break;
        }
        case ACTION_HIRE:
        case ACTION_FIRE:
        case ACTION_TRAIL:
            if (order.target < 0 || order.target > std::min(doc_.maxCharacters, kCharacterSlots - 1))
                return format("the target %d of the %s is not a character of the game", order.target,
                              actionName(order.action).c_str());
            break;
        default:
            break;
        }
        if (order.listKind == LIST_ENCOUNTER)
            return encounterRefusal(order.list);
        return {};
    }

    const GameDocument& doc_;
};

// A script's nested plans take their phases and start from the plans they stand for: those are
// the turn's, not the script's.
void adoptTurnFields(PhasePlan& given, const PhasePlan& current)
{
    given.firstPhase = current.firstPhase;
    given.lastPhase = current.lastPhase;
    given.startX = current.startX;
    given.startY = current.startY;
    // Goes deeper only where both sides hold a nested plan in the same phase. A nested plan with
    // no counterpart keeps its own fields here, and the check later builds on a fresh plan
    // instead.
    for (int p = 0; p < kPhaseCount; ++p)
        if (given.orders[p].nestedPlan && current.orders[p].nestedPlan)
            adoptTurnFields(*given.orders[p].nestedPlan, *current.orders[p].nestedPlan);
}

}  // namespace

// A refused order does not end the loop, so one call reports a refusal for each faulty order
// instead of only the first.
std::vector<ScriptRefusal> applyScriptedOrders(GameDocument& doc, const std::vector<ScriptedOrder>& orders)
{
    std::vector<ScriptRefusal> refusals;
    std::map<int, PhasePlan> plans;  // working copies, stored when every order passed
    // Keyed by character and phase, with -1 for the special encounter plan, so that plan and the
    // first phase never clash.
    std::set<std::pair<int, int>> seen;
    OrderChecker checker(doc);
    auto refuse = [&](const ScriptedOrder& so, std::string reason) { refusals.push_back({so.line, std::move(reason)}); };

    for (const ScriptedOrder& so : orders) {
        int c = so.character;
        // The range tests come first, so kingdomOfCharacter is asked only about numbers within the
        // slots.
        if (c < 0 || c >= std::min(doc.maxCharacters, kCharacterSlots) || doc.kingdomOfCharacter(c) != doc.kingNumber) {
            refuse(so, format("character %d is not one of your kingdom's characters", c));
            continue;
        }
        if (so.phase < -1 || so.phase >= kPhaseCount) {
            refuse(so, format("there is no phase %d", so.phase + 1));
            continue;
        }
        // The pair is recorded before the order is examined, so a second order for a phase is
        // refused even when the first was itself refused or changed nothing.
        if (!seen.insert({c, so.phase}).second) {
            refuse(so, so.phase < 0 ? format("the special encounter plan of character %d is given twice", c)
                                    : format("phase %d of character %d is given twice", so.phase + 1, c));
            continue;
        }
        // The plan is copied at the character's first order; later orders find that copy, with the
        // changes already made to it.
        PhasePlan& plan = plans.try_emplace(c, doc.plan(c)).first->second;

        if (so.phase < 0) {
            std::vector<ListEntry> list = copyList(so.order.list, LIST_ENCOUNTER);
            // An unchanged list is accepted before its steps are checked, as with ordinary orders
            // below.
            if (list == plan.specialPlan)
                continue;
            if (std::string refusal = encounterRefusal(list); !refusal.empty()) {
                refuse(so, refusal);
                continue;
            }
            plan.specialPlan = std::move(list);
            continue;
        }

        const Order& current = plan.orders[so.phase];
        Order candidate = so.order;
        // Filled in before the comparison, so that a kind the script left out does not make an
        // unchanged order look changed.
        if (!so.listKindGiven)
            candidate.listKind = listKindOfAction(candidate.action);
        if (!so.nestedGiven) {
            // The line form has no nested plans: the order's own one stays when nothing else changes.
            candidate.nestedPlan = current.nestedPlan ? std::make_unique<PhasePlan>(*current.nestedPlan) : nullptr;
        } else if (candidate.nestedPlan && current.nestedPlan) {
            // The turn's fields are taken over before the comparison, so that a span or start in
            // the script does not count as a change.
            adoptTurnFields(*candidate.nestedPlan, *current.nestedPlan);
        }
        if (candidate == current)
            continue;
        // Must come before the check, which reads the plan's first and last phase. It waits until
        // an order really changes, so unchanged orders leave an uninitialised plan as it was.
        if (!plan.initialised())
            ensurePlan(doc, plan, c);
        std::string refusal = checker.check(plan, c, so.phase, candidate, so.nestedGiven, 0);
        if (!refusal.empty()) {
            refuse(so, refusal);
            continue;
        }
        setOrder(doc, plan, c, so.phase, std::move(candidate));
    }
    // The working copies are dropped here, including those with orders that passed.
    if (!refusals.empty())
        return refusals;

    bool changed = false;
    // A copy equal to the document's plan is skipped, so a script that changes nothing leaves no
    // undo step.
    for (auto& [c, plan] : plans) {
        if (plan == doc.plan(c))
            continue;
        doc.plan(c) = std::move(plan);
        changed = true;
    }
    // Called once after all plans are stored, so the whole script is one change however many
    // characters it touches.
    if (changed)
        ordersChanged(doc, Hint::Orders, "Set Orders");
    return refusals;
}

// ---- the line form ----------------------------------------------------------------------------

namespace {

// A cursor over one line. It holds a view, so the text must outlive it, and a failed read may
// already have consumed its word: the caller gives up the line and takes the reason from error.
class LineReader {
public:
    explicit LineReader(std::string_view line) : line_(line) {}

    bool atEnd()
    {
        skipBlanks();
        return pos_ >= line_.size();
    }
    // Returns an empty view at the end of the line, which number() reports as a missing value.
    std::string_view word()
    {
        skipBlanks();
        size_t start = pos_;
        while (pos_ < line_.size() && line_[pos_] != ' ' && line_[pos_] != '\t')
            ++pos_;
        return line_.substr(start, pos_ - start);
    }
    // A number in [low, high]; false (with the reason set) otherwise.
    bool number(const char* what, long low, long high, long& value)
    {
        std::string_view w = word();
        if (w.empty()) {
            error = format("the order ends before its %s", what);
            return false;
        }
        auto [ptr, ec] = std::from_chars(w.data(), w.data() + w.size(), value);
        // The whole word must be used up: '12a' stops at the 'a' and is refused. A number too
        // large for long also fails here, as not a number.
        if (ec != std::errc() || ptr != w.data() + w.size()) {
            error = format("'%.*s' is not a number (%s)", static_cast<int>(w.size()), w.data(), what);
            return false;
        }
        if (value < low || value > high) {
            error = format("the %s %ld is not between %ld and %ld", what, value, low, high);
            return false;
        }
        return true;
    }
    bool quoted(std::string& text)
    {
        skipBlanks();
        if (pos_ >= line_.size() || line_[pos_] != '"') {
            error = "a Say step's text must follow it in double quotes";
            return false;
        }
        // The next double quote ends the text, so the text cannot contain one. For "Hi" starting
        // at position 0 the closing quote is at 3, two characters are taken and reading goes on at
        // 4.
        size_t end = line_.find('"', pos_ + 1);
        if (end == std::string_view::npos) {
            error = "a Say step's text has no closing double quote";
            return false;
        }
        text = std::string(line_.substr(pos_ + 1, end - pos_ - 1));
        pos_ = end + 1;
        return true;
    }

    std::string error;

private:
    void skipBlanks()
    {
        while (pos_ < line_.size() && (line_[pos_] == ' ' || line_[pos_] == '\t'))
            ++pos_;
    }
    std::string_view line_;
    size_t pos_ = 0;
};

// Reads steps until a negative value, which is not stored. A step's parameter and then its quoted
// text follow its number directly, so '-1' ends the list only where a step number is expected. A
// line that stops without it is refused.
bool encounterList(LineReader& in, std::vector<ListEntry>& list)
{
    for (;;) {
        long value = 0;
        if (!in.number("encounter step", -1, 32767, value))
            return false;
        if (value < 0)
            return true;
        ListEntry e;
        e.value = static_cast<int16_t>(value);
        long param = 0;
        if (encounterHasParam(e.value)) {
            if (!in.number("step's parameter", -32768, 32767, param))
                return false;
            e.param = static_cast<int16_t>(param);
        }
        if (e.value == ENC_SAY && !in.quoted(e.text))
            return false;
        list.push_back(std::move(e));
    }
}

// Like encounterList, but each entry is a bare number.
bool numberList(LineReader& in, std::vector<ListEntry>& list)
{
    for (;;) {
        long value = 0;
        if (!in.number("list entry", -1, 32767, value))
            return false;
        if (value < 0)
            return true;
        ListEntry e;
        e.value = static_cast<int16_t>(value);
        list.push_back(e);
    }
}

// Fills the order as it reads, so after a false return it is only partly set and must be
// discarded; the reason is in the reader's error.
bool readOrder(const GameDocument& doc, LineReader& in, ScriptedOrder& so)
{
    long c = 0;
    if (!in.number("character", 0, kCharacterSlots - 1, c))
        return false;
    so.character = static_cast<int>(c);
    std::string_view phaseWord = in.word();
    if (phaseWord == "SP" || phaseWord == "sp") {
        so.phase = -1;
        return encounterList(in, so.order.list);
    }
    long phase = 0;
    // Parsed here and not by number(), because the word may also be SP and the refusal names both
    // choices. Phase 3 on the line is stored as 2.
    auto [ptr, ec] = std::from_chars(phaseWord.data(), phaseWord.data() + phaseWord.size(), phase);
    if (phaseWord.empty() || ec != std::errc() || ptr != phaseWord.data() + phaseWord.size() || phase < 1 ||
        phase > kPhaseCount) {
        in.error = format("the phase must be 1 to %d or SP, not '%.*s'", kPhaseCount,
                          static_cast<int>(phaseWord.size()), phaseWord.data());
        return false;
    }
    so.phase = static_cast<int>(phase) - 1;
    long action = 0, target = 0, param2 = 0;
    // Stops at the first field that fails, so its error is the one kept. The ranges make the
    // narrowing casts below lossless.
    if (!in.number("action", 0, kActionKindCount - 1, action) || !in.number("target", -32768, 32767, target) ||
        !in.number("second parameter", -32768, 32767, param2))
        return false;
    Order& o = so.order;
    o.action = static_cast<int32_t>(action);
    o.target = static_cast<int16_t>(target);
    o.param2 = static_cast<int16_t>(param2);
    long extra = 0;
    switch (o.action) {
    case ACTION_SEARCH:
    case ACTION_ENCOUNTER:
    case ACTION_PURSUE:
        return encounterList(in, o.list);
    case ACTION_RECRUIT:
    case ACTION_DISBAND:
    case ACTION_LEAVE:
    case ACTION_PICK_UP:
        return numberList(in, o.list);
    case ACTION_CAST:
    case ACTION_USE:
        // Both questions look at the action, target and parameter set above, so those must be
        // stored first. The line ends here unless the spell is Illusory Terrain without a nested
        // plan, which goes on to read the same extra byte as a Give.
        if (orderTakesNestedPlan(doc, o, so.phase) || orderSpell(doc, o) != SPELL_ILLUSORY_TERRAIN)
            return true;
        [[fallthrough]];
    case ACTION_GIVE:
        if (!in.number("extra value", 0, 255, extra))
            return false;
        o.extra = static_cast<uint8_t>(extra);
        return true;
    default:
        return true;
    }
}

}  // namespace

ParsedScript parseOrderLines(const GameDocument& doc, std::string_view text)
{
    ParsedScript out;
    int lineNumber = 0;
    size_t start = 0;
    // A last line without a newline ends at the text's size; start then passes that size and the
    // loop stops. A final newline adds no empty line.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank and '#' lines are skipped, so the numbers match the script as an
        // editor shows it.
        ++lineNumber;
        // Removes the carriage return of a CRLF ending, which would otherwise stick to the last
        // word and spoil its number.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#')
            continue;
        LineReader in(line);
        ScriptedOrder so;
        so.line = lineNumber;
        if (!readOrder(doc, in, so)) {
            out.refusals.push_back({lineNumber, in.error});
            continue;
        }
        // Catches surplus words, such as an extra value after an action that takes none.
        if (!in.atEnd()) {
            out.refusals.push_back({lineNumber, "there is more on the line than the order"});
            continue;
        }
        out.orders.push_back(std::move(so));
    }
    return out;
}

}  // namespace marl
