#pragma once
// The check of the entered orders: walks each plan phase by phase over a private copy of the
// armies (recruited, disbanded, left and picked up as the orders say), reports the orders the
// moderator's program is likely to reject, and adds up what the orders cost and save for a basic
// forecast of the treasury.
#include <string>
#include <vector>

#include "core/map/HexGeometry.h"
#include "core/model/PhasePlan.h"

namespace marl {

class GameDocument;

inline constexpr const char* kMoveAnalysisCaption = "Move Analysis";
inline constexpr const char* kNoMemoryForAnalysis = "No memory for analysis";
inline constexpr const char* kNoErrorsFound = "\r\nNo errors found.";
inline constexpr const char* kUnspecifiedAction = "Character has an unspecified action";
inline constexpr const char* kTreasuryWarning =
    "Treasury looks like it could be in trouble, I hope you're looting some monsters this turn.";

// The work copy of the armies: the game's armies from slot 0, recruits from slot 1100 on.
inline constexpr int kWorkArmySlots = 1200;
inline constexpr int kRecruitSlotBase = 1100;
inline constexpr int kMaxTrackedRecruits = kWorkArmySlots - kRecruitSlotBase;  // per analysed plan

enum class AnalysisMode { Full, Short };

// One problem of the report: the character whose plan has it and the phase (0-based), -1 where
// the report names none (a character without a plan: no phase; the treasury warning: neither).
struct AnalysisProblem {
    int character = -1;
    int phase = -1;
    std::string text;
    // The plan the problem was found in (a character's own, or one nested under a phase of
    // another's); null for the treasury warning.
    const PhasePlan* plan = nullptr;
    // The phase has no order yet ("Character has an unspecified action").
    bool unspecifiedAction = false;
};

// The basic fiscal forecast, in gold.
struct FiscalForecast {
    long long treasury = 0;
    long long revenues = 0;
    long long expenses = 0;
    long long available = 0;       // treasury + revenues - expenses
    long long savings = 0;
    long long signingBonuses = 0;
    long long maintenance = 0;
    long long result = 0;          // available + savings - signing bonuses - maintenance
    int sagePercent = 0;
    long long sageBonus = 0;
    long long expectedTreasury = 0;  // result + sage bonus
    bool warning() const { return expectedTreasury < 0; }
};

// What one analysis run gathers.  The money counters run across every plan of a full check.
struct AnalysisRun {
    std::string text;        // CR LF line ends
    int problems = 0;
    long long savings = 0;          // from disbanded armies and fired heroes, in gold
    long long signingBonuses = 0;   // recruits' upkeep and hiring offers, in gold
    int untrackedRecruits = 0;      // recruits beyond the slots of one plan (their upkeep still counts)
    std::vector<AnalysisProblem> problemList;  // each problem the text reports, in its order
    FiscalForecast fiscal;                     // filled by appendFiscalAnalysis
};

// Analyses one plan of character c (and, in full mode, the nested plans under its phases).
void analysePlan(const GameDocument& doc, int c, const PhasePlan& plan, AnalysisMode mode, AnalysisRun& run);

// The gold an army of this type costs per turn in this game.
int armyUpkeep(const GameDocument& doc, int type);
// The revenue bonus in percent of the sage discoveries the player's kingdom knows.
int sageRevenuePercent(const GameDocument& doc);
// The forecast from the game's figures and what the run has added up.
FiscalForecast fiscalForecast(const GameDocument& doc, const AnalysisRun& run);
// Appends the basic fiscal analysis (and the treasury warning, which counts as a problem).
void appendFiscalAnalysis(const GameDocument& doc, AnalysisRun& run);

// What the armies a character leads can do at the start of a Move.
struct MoveForce {
    bool hasArmies = false;
    bool naval = false;
    bool ents = false;
    int mermen = 0;
    int flyers = 0;
    bool landOut = false;    // out of movement, by group, were the character to move now
    bool flyersOut = false;
    bool navalOut = false;
    bool canFly = false;
    bool canSail = false;
};

// The force of character c and where it stands at the start of `phase` of its plan, after the
// check has walked the plan's earlier phases (moves, recruits, armies left and picked up).
struct ForceAtPhase {
    MoveForce force;
    MapPoint at;
};
ForceAtPhase forceAtPhase(const GameDocument& doc, int c, const PhasePlan& plan, int phase);

// The first problem the check reports for a move of `force` from one province to another,
// leaving out adjacency, staying put and movement points (water without transport, naval forces
// on land, Lava, neutral lands, Mermen, Ents); null when it reports none.
const char* moveStepRefusal(const GameDocument& doc, const MoveForce& force, MapPoint from, MapPoint to);

// The full check's report: every own character's plan in list order, then the fiscal analysis,
// then "No errors found." when nothing was counted.
AnalysisRun fullMoveAnalysis(const GameDocument& doc);
// Check For Action Errors: the full report in the check report window "Move Analysis".
void checkForActionErrors(GameDocument& doc);

// The short check of one plan: the problem lines, empty when there are none.
std::string shortMoveAnalysis(const GameDocument& doc, int c, const PhasePlan& plan);
// Run after an order was entered: shows the short report when it found a problem; returns
// whether it did.
bool checkPlanAfterEntry(GameDocument& doc, int c, const PhasePlan& plan);

}  // namespace marl
