/*
 * Simulates a character's plan of orders phase by phase on a scratch copy of the armies, writes
 * down the orders that break a movement rule, and adds up the gold that recruiting, hiring,
 * disbanding and firing cost or save. PlanAnalysis does one plan: run() refills the copy, then
 * follows the character's position and changes army leaders as the orders say, so the phases have
 * to be taken in order. Text, problems and money collect in an AnalysisRun shared by the plans of
 * a full check, and the treasury forecast has to come after the last of them. The step rules sit
 * in free functions, so that moveStepRefusal can test a single step with the same wording as the
 * report.
 */
#include "core/orders/MoveAnalysis.h"

#include <algorithm>
#include <new>
#include <vector>

#include "core/map/HexGeometry.h"
#include "core/model/CapacityLimits.h"
#include "core/model/GameDocument.h"
#include "core/orders/CheckReport.h"
#include "core/support/Format.h"
#include "core/support/UserInterface.h"

namespace marl {
namespace {

// The numbers matter, not just the names: they index kArmyMovementClasses, and armyUpkeep compares
// them by size, so a type can't be moved or inserted. NO_TYPE takes 15, which makes MERMEN 16.
enum ArmyType : int {
    GARRISON = 0, BOWMEN, AXEMEN, PHALANX, LEGION, LT_CAV, HVY_CAV, CHARIOTS, ELEPHANTS, CAMELS, WARGS,
    DRAGONS, EAGLES, LEAGUE, FLEET, NO_TYPE, MERMEN, ENTS, TROLLS, WERES, DINOSAURS, VAMPIRES, MARAUDERS,
};

constexpr int VARIANT_WESTMARK = 2;
constexpr int VARIANT_ORB = 3;
constexpr int TERRAIN_SWAMP = 7;
constexpr int TERRAIN_LAVA = 8;
constexpr int ALIGNMENT_EVIL = 5;
constexpr int SKILL_MARCHES = 1;
constexpr int SKILL_NAVIGATION = 2;
constexpr int ABILITY_MARCH_INFANTRY = 6;
constexpr int ABILITY_MARCH_CAVALRY = 7;
// A load far beyond what carriers usually lift. It is an ordinary number in the sums of
// countMovement, where a fleet takes 2 off the ship load and a dragon or eagle 1 off the air load.
constexpr long long LOAD_IMPOSSIBLE = 1000;
constexpr int kMaxNesting = 8;  // deeper than any plan the program builds or a moves file holds

// The part of an army that a plan can change. The game's own armies stay untouched, as the
// document is const here. A default one is an empty slot, because gone starts out true.
struct WorkArmy {
    int x = UNKNOWN_REF;
    int y = UNKNOWN_REF;
    int race = NO_RACE;
    int type = NO_ARMY_TYPE;
    int leader = NONE_REF;
    int moves = 0;
    // Empty slots, and armies disbanded by an earlier phase, are never picked up again.
    bool gone = true;
};

using Force = MoveForce;

struct Place {
    int x = UNKNOWN_REF;
    int y = UNKNOWN_REF;
};

// One walk through one plan. It keeps references to the document, plan, run and armies, so these
// must outlive it; its own state is the position, the number of recruits and which headings have
// been written.
class PlanAnalysis {
public:
    PlanAnalysis(const GameDocument& doc, int c, const PhasePlan& plan, AnalysisMode mode, AnalysisRun& run,
                 std::vector<WorkArmy>& armies)
        : doc_(doc), c_(c), plan_(plan), mode_(mode), run_(run), armies_(armies)
    {
    }

    // Walks the phases before `endPhase` only (all of them by default).
    void run(int endPhase = kPhaseCount);
    // What the force would be at the start of a Move now, without counting it.
    Force probeMovement() { return countMovement(false); }
    MapPoint at() const { return {at_.x, at_.y}; }

private:
    bool full() const { return mode_ == AnalysisMode::Full; }
    // Orders change a.leader during the walk, so this answers for the current phase, not for the
    // start of the turn.
    bool ledByMe(const WorkArmy& a) const { return !a.gone && a.leader == c_; }
    void heading();
    void problem(int phase, const char* text);
    void report(AnalysisProblem problem);
    Force countMovement(bool count = true);
    int allowance(int type) const;
    void move(int phase, const Order& order);
    void recruit(const Order& order);
    template <class F>
    void forListedArmies(const Order& order, F&& f);

    const GameDocument& doc_;
    int c_;
    const PhasePlan& plan_;
    AnalysisMode mode_;
    AnalysisRun& run_;
    std::vector<WorkArmy>& armies_;
    // Recruits given a slot so far in this plan; the next one goes to kRecruitSlotBase +
    // recruits_.
    int recruits_ = 0;
    Place at_;
    bool headingWritten_ = false;
    int phaseWithHeading_ = -1;
};

// Written on the first problem, so a character without problems leaves no heading. The short check
// never gets one.
void PlanAnalysis::heading()
{
    if (headingWritten_ || !full())
        return;
    headingWritten_ = true;
    const char* name = doc_.validCharacter(c_) ? doc_.character(c_).name.c_str() : "";
    appendFormat(run_.text, "\r\nAnalysis for %s (#%d)\r\n", name, c_);
}

void PlanAnalysis::problem(int phase, const char* text) { report({c_, phase, text, &plan_}); }

// The text of a problem is written from its record, so the list and the report agree.
void PlanAnalysis::report(AnalysisProblem p)
{
    heading();
    if (p.phase < 0) {
        run_.text += "  " + p.text + "\r\n";
    } else {
        // Problems of the same phase share one heading. This works because a walk reports its
        // phases in ascending order. Phase 0 is shown as 1.
        if (phaseWithHeading_ != p.phase) {
            phaseWithHeading_ = p.phase;
            appendFormat(run_.text, "  Possible Problem in Phase %d\r\n", p.phase + 1);
        }
        run_.text += "    " + p.text + "\r\n";
    }
    ++run_.problems;
    // The record is moved away here, so its text has to be written to the report before this line.
    run_.problemList.push_back(std::move(p));
}

// The moves an army can make this turn, from its type's base and the skills of the character
// leading it. Dragons and eagles gain nothing from skill; naval types add the whole navigation
// skill. A type outside the table has base 0 and goes on with the slow land types.
int PlanAnalysis::allowance(int type) const
{
    int base = type >= 0 && type < static_cast<int>(kArmyMovementClasses.size())
                   ? kArmyMovementClasses[static_cast<size_t>(type)]
                   : 0;
    if (type == DRAGONS || type == EAGLES)
        return base;
    if (type == LEAGUE || type == FLEET || type == MERMEN)
        return base + doc_.effectiveSkill(c_, SKILL_NAVIGATION);
    int marches = doc_.effectiveSkill(c_, SKILL_MARCHES);
    // Slow land types gain a point at marches 2 and another at 4, so base 2 with skill 4 gives 4
    // before grants. Faster ones gain at 1 and 3, so base 4 with skill 3 gives 6.
    if (base <= 2)
        return base + (marches > 1 ? 1 : 0) + (marches > 3 ? 1 : 0) + doc_.abilityGrantCount(c_, ABILITY_MARCH_INFANTRY);
    return base + (marches > 0 ? 1 : 0) + (marches > 2 ? 1 : 0) + doc_.abilityGrantCount(c_, ABILITY_MARCH_CAVALRY);
}

// Adds up what the led armies need and offer as transport, and notes which groups have run out of
// moves. With count true the move is charged to each led army; with false the same figures come
// out and the counters stay as they are, which is what probeMovement relies on.
Force PlanAnalysis::countMovement(bool count)
{
    Force f;
    // Loads still to be carried: passengers add, carriers subtract, and zero or less means that
    // everyone has a place. One fleet with two legions gives -2 + 1 + 1 = 0, so they can sail.
    long long ship = 0;
    long long air = 0;
    for (WorkArmy& a : armies_) {
        if (!ledByMe(a))
            continue;
        f.hasArmies = true;
        int moves = count ? ++a.moves : a.moves + 1;
        bool out = moves > allowance(a.type);
        switch (a.type) {
        case LT_CAV: case HVY_CAV: case CHARIOTS: case ELEPHANTS: case CAMELS: case WARGS:
            ship += 2;
            air = LOAD_IMPOSSIBLE;
            f.landOut |= out;
            break;
        case DRAGONS: case EAGLES:
            air -= 1;
            ++f.flyers;
            f.flyersOut |= out;
            break;
        case LEAGUE:
            air = LOAD_IMPOSSIBLE;
            f.naval = true;
            f.navalOut |= out;
            break;
        case FLEET:
            ship -= 2;
            air = LOAD_IMPOSSIBLE;
            f.naval = true;
            f.navalOut |= out;
            break;
        case MERMEN:
            air += 1;
            f.naval = true;
            ++f.mermen;
            f.navalOut |= out;
            break;
        case ENTS:
            ship = LOAD_IMPOSSIBLE;
            air = LOAD_IMPOSSIBLE;
            f.ents = true;
            f.landOut |= out;
            break;
        case DINOSAURS:
            ship = LOAD_IMPOSSIBLE;
            air = LOAD_IMPOSSIBLE;
            f.landOut |= out;
            break;
        // Vampires fly themselves, so they add no air load, yet they give no lift either. They
        // take one place on a ship and can run out as flyers and as land armies.
        case VAMPIRES:
            ship += 1;
            ++f.flyers;
            f.flyersOut |= out;
            f.landOut |= out;
            break;
        case GARRISON: case BOWMEN: case AXEMEN: case PHALANX: case LEGION: case TROLLS: case WERES: case MARAUDERS:
            ship += 1;
            air += 1;
            f.landOut |= out;
            break;
        default:  // no type, or a number outside the table
            break;
        }
    }
    // Without armies both loads stay 0, so a character alone counts as able to fly and to sail and
    // meets no transport problem.
    f.canFly = air <= 0;
    f.canSail = ship <= 0;
    return f;
}

struct ProvinceFacts {
    bool sea = false;
    bool swamp = false;
    bool lava = false;
    bool unnamed = true;  // the name begins with '?'
    int owner = NONE_REF;
};

// Facts of one province for the step rules. Off the map only the name is looked at; the terrain
// flags stay false and the owner stays NONE_REF, which keeps doc.province from being called with a
// bad position.
ProvinceFacts factsOf(const GameDocument& doc, MapPoint p)
{
    ProvinceFacts f;
    std::string name = doc.provinceName(p.x, p.y);
    f.unnamed = name.empty() || name[0] == '?';
    if (!GameDocument::validProvince(p.x, p.y))
        return f;
    const Province& province = doc.province(p.x, p.y);
    f.sea = province.terrain == TERRAIN_SEA;
    f.swamp = province.terrain == TERRAIN_SWAMP;
    f.lava = province.terrain == TERRAIN_LAVA;
    f.owner = province.owner;
    return f;
}

// What the rules of a move look at in the two provinces of a step.
struct StepEnds {
    ProvinceFacts from;
    ProvinceFacts to;
    bool fromWater = false;
    bool toWater = false;
    bool hostile = false;
    bool neutral = false;
};

// Works out the facts both the full check and moveStepRefusal judge a step by. A province without
// a name never counts as water, so the water rules are not applied on a guess.
StepEnds stepEnds(const GameDocument& doc, MapPoint from, MapPoint to)
{
    StepEnds e;
    e.from = factsOf(doc, from);
    e.to = factsOf(doc, to);
    // Water links join two land provinces across a strait; a move over one is water-borne.
    e.fromWater = (e.from.sea || isWaterLinked(doc, from.x + 1, from.y + 1, to.x + 1, to.y + 1)) && !e.from.unnamed;
    // The link is asked for in the opposite direction here, from the destination back. The link
    // lookup takes coordinates one higher than those used for provinces.
    e.toWater = (e.to.sea || isWaterLinked(doc, to.x + 1, to.y + 1, from.x + 1, from.y + 1)) && !e.to.unnamed;

    int k = doc.kingNumber;
    int owner = e.to.owner;
    // Land without a valid owner is hostile too, so entering it costs the second movement point.
    if (!doc.validKingdom(owner)) {
        e.hostile = true;
    } else {
        int relation = doc.kingdom(owner).relation;
        bool breaking = false;
        // The alignment is read from the character with the same number as the kingdom. For an
        // evil one, a treaty being broken this turn already makes the owner hostile, so a neutral
        // land no longer raises the treaty problem. The test owner < 32 keeps the shift inside the
        // mask.
        if (doc.validKingdom(k) && owner < 32 && doc.validCharacter(k) && doc.character(k).alignment == ALIGNMENT_EVIL)
            breaking = (doc.kingdom(k).breakMask & (1u << owner)) != 0;
        if (relation == 0 || breaking)
            e.hostile = true;
        else if (relation == 1)
            e.neutral = true;
    }
    return e;
}

// Kept apart from stepProblems because the report places it before the movement points. Water or
// swamp at either end is enough to let the naval forces through, and so is being able to fly.
const char* navalProblem(const Force& force, const StepEnds& e)
{
    if (force.naval && !e.fromWater && !e.toWater && !force.canFly && !e.from.swamp && !e.to.swamp)
        return "Can't move naval forces from one non-sea province to another (6.3/P3)";
    return nullptr;
}

// The rules of a step after the movement points, in the order the report gives them.
std::vector<const char*> stepProblems(const Force& force, const StepEnds& e)
{
    std::vector<const char*> out;
    if (e.toWater && !force.canFly && !force.canSail)
        out.push_back("Must have transport to use water-borne movement (6.2/P3)");
    if ((e.from.lava || e.to.lava) && !force.canFly)
        out.push_back("Must have flying armies to go in or out Lava lands! (Ember Crown)");
    if (e.neutral && force.hasArmies)
        out.push_back("Must Break Treaty before attacking a Neutral player (8.1,8.3)");
    // Each of the mermen needs a flyer of its own: 2 mermen with 1 eagle fail, with 2 eagles they
    // pass. Vampires are among the flyers counted here.
    if (!e.fromWater && !e.toWater && force.mermen > force.flyers)
        out.push_back("The mermen need air transport to move from one land province to another");
    if (e.toWater && force.ents)
        out.push_back("Ents will not venture past the shoreline without a 'Part Sea' spell");
    return out;
}

// Charges the move first, then checks it, then moves the position. The order of the checks is the
// order of the lines in the report.
void PlanAnalysis::move(int phase, const Order& order)
{
    Force force = countMovement();

    // A target packs both coordinates as x * radix + y: with radix 100, 1234 is x 12, y 34. The
    // fallback to 1 prevents a division by zero.
    int radix = doc_.provinceRadix > 0 ? doc_.provinceRadix : 1;
    MapPoint from{at_.x, at_.y};
    MapPoint to{order.target / radix, order.target % radix};
    StepEnds ends = stepEnds(doc_, from, to);

    if (!isAdjacent(doc_, from.x, from.y, to.x, to.y))
        problem(phase, "Moving to non-adjacent province");
    if (to.x == from.x && to.y == from.y)
        problem(phase, "Move order stays in same province");
    if (const char* naval = navalProblem(force, ends))
        problem(phase, naval);
    // Only the group that does the carrying has to have moves left: flyers when the force can fly,
    // ships when it can sail, and the land armies when it can do neither. Tired legions aboard a
    // fleet are therefore no problem.
    if ((force.canFly && force.flyersOut) || (force.canSail && force.navalOut) ||
        (!force.canFly && !force.canSail && force.landOut))
        problem(phase, "Must have enough army movement points (6.2/P1)");
    for (const char* text : stepProblems(force, ends))
        problem(phase, text);

    // Fighting its way into a hostile land costs an army a second movement point.
    if (!ends.toWater && ends.hostile && force.hasArmies)
        countMovement();
    // The position advances even when the step had problems, so later phases are judged from where
    // the orders lead.
    at_ = {to.x, to.y};
}

// Puts the new armies into the scratch copy where the character stands, so that later phases can
// move, leave or disband them. They take the race of the province and start with no moves used.
void PlanAnalysis::recruit(const Order& order)
{
    int race = GameDocument::validProvince(at_.x, at_.y) ? doc_.province(at_.x, at_.y).race : NO_RACE;
    for (const ListEntry& e : order.list) {
        // A recruit costs one turn's upkeep as signing bonus. It is added before the slot limit is
        // tested, so recruits past kMaxTrackedRecruits still cost gold though they take no part in
        // the walk.
        run_.signingBonuses += armyUpkeep(doc_, e.value);
        if (recruits_ >= kMaxTrackedRecruits) {
            ++run_.untrackedRecruits;
            continue;
        }
        WorkArmy& a = armies_[static_cast<size_t>(kRecruitSlotBase + recruits_++)];
        a = WorkArmy{};
        a.x = at_.x;
        a.y = at_.y;
        a.race = race;
        a.type = e.value;
        a.leader = order.target & 0xFF;
        a.gone = false;
    }
}

// Calls f for the armies an order names. A single ALL_ARMIES entry stands for those the character
// leads at this moment; otherwise the entries are slot numbers, and bad numbers or gone armies are
// passed over without a problem. Listed armies are not tested for their leader.
template <class F>
void PlanAnalysis::forListedArmies(const Order& order, F&& f)
{
    if (order.list.size() == 1 && order.list[0].value == ALL_ARMIES) {
        for (WorkArmy& a : armies_)
            if (ledByMe(a))
                f(a);
        return;
    }
    for (const ListEntry& e : order.list)
        if (e.value >= 0 && e.value < kWorkArmySlots && !armies_[static_cast<size_t>(e.value)].gone)
            f(armies_[static_cast<size_t>(e.value)]);
}

// Starts from the game's armies on every call and walks the plan's phases before endPhase. With
// endPhase 3 and a plan from phase 0, phases 0 to 2 are carried out.
void PlanAnalysis::run(int endPhase)
{
    // The vector is shared with plans analysed earlier, so their moves, recruits and losses have
    // to be wiped first.
    for (WorkArmy& a : armies_)
        a = WorkArmy{};
    int count = std::clamp<int>(doc_.armyCount, 0, kArmySlots);
    for (int i = 0; i < count; ++i) {
        const Army& src = doc_.army(i);
        WorkArmy& a = armies_[static_cast<size_t>(i)];
        a.x = src.x;
        a.y = src.y;
        a.race = src.race;
        a.type = src.type;
        a.leader = src.leader;
        a.gone = false;
    }
    // A plan that begins in a later phase brings its own starting place; one from phase 0 starts
    // where the character stands now.
    if (plan_.firstPhase != 0) {
        at_ = {plan_.startX, plan_.startY};
    } else if (doc_.validCharacter(c_)) {
        at_ = {doc_.character(c_).x, doc_.character(c_).y};
    }

    // An empty plan is a negative first phase or a last phase before the first. The short check
    // says nothing about it, and the loop below then has nothing to walk.
    if (full() && (plan_.firstPhase < 0 || plan_.lastPhase < plan_.firstPhase)) {
        report({c_, -1, "Character has no plan!", &plan_});
    }

    int first = std::max<int>(plan_.firstPhase, 0);
    int last = std::min<int>({plan_.lastPhase, kPhaseCount - 1, endPhase - 1});
    if (plan_.firstPhase >= 0) {
        for (int phase = first; phase <= last; ++phase) {
            const Order& o = plan_.orders[phase];
            switch (o.action) {
            case ACTION_MOVE:
                move(phase, o);
                break;
            case ACTION_RECRUIT:
                recruit(o);
                break;
            case ACTION_DISBAND:
                // Marking the army gone makes forListedArmies skip it from then on, so an army
                // listed twice is saved only once.
                forListedArmies(o, [&](WorkArmy& a) {
                    a.leader = UNKNOWN_REF;
                    a.gone = true;
                    run_.savings += armyUpkeep(doc_, a.type);
                });
                break;
            case ACTION_HIRE:
                run_.signingBonuses += o.param2;
                break;
            case ACTION_FIRE:
                if (doc_.validCharacter(o.target))
                    run_.savings += doc_.character(o.target).pay;
                break;
            case ACTION_LEAVE:
                forListedArmies(o, [&](WorkArmy& a) { a.leader = o.param2 & 0xFF; });
                break;
            case ACTION_PICK_UP:
                // Here the single ALL_ARMIES entry means the armies in this province with a leader
                // number above 253, not the ones already led. That is why forListedArmies can't
                // serve for it.
                if (o.list.size() == 1 && o.list[0].value == ALL_ARMIES) {
                    for (WorkArmy& a : armies_)
                        if (!a.gone && a.leader > 253 && a.x == at_.x && a.y == at_.y)
                            a.leader = c_;
                } else {
                    forListedArmies(o, [&](WorkArmy& a) { a.leader = c_; });
                }
                break;
            case EMPTY_ACTION:
                if (full())
                    report({c_, phase, kUnspecifiedAction, &plan_, true});
                break;
            default:
                break;
            }
        }
    }
}

// Analyses a plan and, in full mode, the plans nested under its phases. Each nested plan starts
// again from the game's armies, not from what its parent left, while text and money add up in the
// same run. The depth limit ends the recursion.
void analyse(const GameDocument& doc, int c, const PhasePlan& plan, AnalysisMode mode, AnalysisRun& run,
             std::vector<WorkArmy>& armies, int depth)
{
    PlanAnalysis(doc, c, plan, mode, run, armies).run();
    if (mode != AnalysisMode::Full || depth >= kMaxNesting)
        return;
    // A nested plan belongs to the character being hired, or for other actions to the one in
    // param2; that number heads its part of the report.
    for (const Order& o : plan.orders)
        if (o.nestedPlan)
            analyse(doc, o.action == ACTION_HIRE ? o.target : o.param2, *o.nestedPlan, mode, run, armies, depth + 1);
}

}  // namespace

// The variant's special prices come first and bypass the general rule below them.
int armyUpkeep(const GameDocument& doc, int type)
{
    if (type == LT_CAV && (doc.variant == VARIANT_WESTMARK || doc.variant == VARIANT_ORB))
        return 3;
    if (doc.variant == VARIANT_EMBER_CROWN) {
        if (type == MARAUDERS)
            return 2;
        if (type == VAMPIRES)
            return 3;
    }
    int upkeep = 2;
    // Types numbered above this cost 3 instead of 2. With 5, light cavalry (5) costs 2 and heavy
    // cavalry (6) costs 3; with 4, both cost 3.
    int dearFrom = doc.formatVersion >= 3 && doc.variant != VARIANT_WESTMARK ? 5 : 4;
    if (type > dearFrom)
        ++upkeep;
    if (type == DRAGONS && !(doc.dueMonth < 10 && doc.dueYear <= 1990))
        ++upkeep;
    // Garrisons come to 2 - 1 = 1, mermen to 2 + 1 - 1 = 2.
    if (type == GARRISON || type == MERMEN)
        --upkeep;
    return upkeep;
}

int sageRevenuePercent(const GameDocument& doc)
{
    int k = doc.kingNumber;
    // The kingdom number is used as a bit position in a 32-bit mask, so anything outside 0 to 31
    // gets no bonus.
    if (k < 0 || k >= 32)
        return 0;
    int percent = 0;
    // From discovery 36 on, the bonuses repeat in fours as 1, 2, 3 and 4 percent: 36 gives 1, 39
    // gives 4, 40 gives 1 again. Knowing 36 and 39 makes 5 percent.
    for (int n = 36; n < kDiscoverySlots; ++n)
        if (doc.discovery(n).knownBy & (1u << k))
            percent += (n - 36) % 4 + 1;
    return percent;
}

// Example: treasury 100, revenues 50 and expenses 30 leave 120; savings 4, bonuses 10 and
// maintenance 10 give 104. At 10 percent the sages add 5, for 109 in the end.
FiscalForecast fiscalForecast(const GameDocument& doc, const AnalysisRun& run)
{
    FiscalForecast f;
    f.treasury = doc.treasuryGold;
    f.revenues = doc.expectedRevenues;
    f.expenses = doc.expectedExpenses;
    f.available = f.treasury + f.revenues - f.expenses;
    f.savings = run.savings;
    f.signingBonuses = run.signingBonuses;
    // The same sum is subtracted a second time as maintenance, hiring offers included.
    f.maintenance = run.signingBonuses;
    f.result = f.available + f.savings - f.signingBonuses - f.maintenance;
    f.sagePercent = sageRevenuePercent(doc);
    // The bonus is taken from the revenues alone, not from the treasury. Multiplying before
    // dividing keeps small amounts: 50 * 10 / 100 is 5, and fractions of a gold piece are dropped.
    f.sageBonus = f.revenues * f.sagePercent / 100;
    f.expectedTreasury = f.result + f.sageBonus;
    return f;
}

// Call it after the last plan, since it reads the savings and bonuses gathered so far. The
// forecast is also kept in run.fiscal.
void appendFiscalAnalysis(const GameDocument& doc, AnalysisRun& run)
{
    const FiscalForecast f = run.fiscal = fiscalForecast(doc, run);
    run.text += "\r\nBASIC FISCAL ANALYSIS:  (only simplest factors considered!)\r\n";
    appendFormat(run.text, "  Treasury (%lld) + Expected Revenues (%lld) - Expected Expenses (%lld) = Available (%lld)\r\n",
                 f.treasury, f.revenues, f.expenses, f.available);
    appendFormat(run.text,
                 "  Available (%lld) + Savings from Cuts (%lld) - Signing Bonuses (%lld) - New Maintenance (%lld) = (%lld)\r\n",
                 f.available, f.savings, f.signingBonuses, f.maintenance, f.result);
    appendFormat(run.text, "  Bonus from Sage Discoveries (%d%% = %lldg)\r\n", f.sagePercent, f.sageBonus);
    appendFormat(run.text, "  Expected Treasury After This Turn: %lldg\r\n", f.expectedTreasury);
    if (f.warning()) {
        run.text += kTreasuryWarning;
        // Counting the warning keeps "No errors found" out of a report that ends with it.
        ++run.problems;
        run.problemList.push_back({-1, -1, kTreasuryWarning});
    }
}

// Allocates one scratch copy for the plan and those nested in it. If memory runs out, the user is
// told and the run is left as it was.
void analysePlan(const GameDocument& doc, int c, const PhasePlan& plan, AnalysisMode mode, AnalysisRun& run)
{
    std::vector<WorkArmy> armies;
    try {
        armies.resize(kWorkArmySlots);
    } catch (const std::bad_alloc&) {
        // The plan is skipped; the rest of the check goes on.
        doc.ui().messageBox(kNoMemoryForAnalysis, kMoveAnalysisCaption, MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    analyse(doc, c, plan, mode, run, armies, 0);
}

AnalysisRun fullMoveAnalysis(const GameDocument& doc)
{
    AnalysisRun run;
    for (uint8_t c : doc.ownCharacters) {
        // The list is read up to the first character that isn't the player's; later entries are
        // not looked at.
        if (doc.kingdomOfCharacter(c) != doc.kingNumber)
            break;
        analysePlan(doc, c, doc.orderTable[c], AnalysisMode::Full, run);
    }
    appendFiscalAnalysis(doc, run);
    if (run.problems == 0)
        run.text += kNoErrorsFound;
    return run;
}

void checkForActionErrors(GameDocument& doc)
{
    AnalysisRun run = fullMoveAnalysis(doc);
    doc.ui().checkReportWindow(kMoveAnalysisCaption, checkReportPages(doc, run));
}

// The run is thrown away apart from its text, so the money counted along the way has no effect.
// Without a character heading, the text holds just the phase headings and their problems.
std::string shortMoveAnalysis(const GameDocument& doc, int c, const PhasePlan& plan)
{
    AnalysisRun run;
    analysePlan(doc, c, plan, AnalysisMode::Short, run);
    return run.problems > 0 ? run.text : std::string();
}

// Drives PlanAnalysis directly, so nested plans are not walked. The problems found on the way go
// into a run that is dropped; only the force and the position are returned.
ForceAtPhase forceAtPhase(const GameDocument& doc, int c, const PhasePlan& plan, int phase)
{
    ForceAtPhase out;
    std::vector<WorkArmy> armies(kWorkArmySlots);
    AnalysisRun run;
    PlanAnalysis analysis(doc, c, plan, AnalysisMode::Short, run, armies);
    analysis.run(phase);
    out.force = analysis.probeMovement();
    out.at = analysis.at();
    return out;
}

// Tests the rules in the order the report uses, naval first, so the reason given is the one the
// report would show first. The force can come from forceAtPhase.
const char* moveStepRefusal(const GameDocument& doc, const MoveForce& force, MapPoint from, MapPoint to)
{
    StepEnds ends = stepEnds(doc, from, to);
    if (const char* naval = navalProblem(force, ends))
        return naval;
    std::vector<const char*> rest = stepProblems(force, ends);
    return rest.empty() ? nullptr : rest.front();
}

bool checkPlanAfterEntry(GameDocument& doc, int c, const PhasePlan& plan)
{
    std::string text = shortMoveAnalysis(doc, c, plan);
    if (text.empty())
        return false;
    doc.ui().messageWindow(kMoveAnalysisCaption, text);
    return true;
}

}  // namespace marl
