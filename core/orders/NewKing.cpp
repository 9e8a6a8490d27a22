/*
 * Moves the king's base abilities between the document and the dialog's form. One table of
 * starting abilities serves both ways: newKingForm subtracts it from the stored skills to
 * preselect the lists, and newKingAbilities adds it back to the chosen points. applyNewKing runs
 * the checks before it writes, then stores the king, recomputes what depends on the skills and
 * rebuilds the texts.
 */
#include "core/orders/NewKing.h"

#include <algorithm>

#include "core/formats/ResultsText.h"
#include "core/model/GameDocument.h"
#include "core/model/KingAbilities.h"
#include "core/orders/RefreshTexts.h"
#include "core/support/UserInterface.h"

namespace marl {
namespace {

// Indices into a character's skills, the same numbers the form's lists hold.
constexpr int ARCHERY = 3;
constexpr int MELEEING = 4;
constexpr int WHITE_MAGIC = 5;
constexpr int NECROMANCY = 6;
constexpr int SAGENESS = 14;

// What every king starts with, by alignment.
std::array<int, kSkillCount> startingAbilities(int alignment)
{
    std::array<int, kSkillCount> start{};
    start[ARCHERY] = 1;
    start[MELEEING] = 1;
    start[SAGENESS] = 1;
    if (alignment == 0)
        start[WHITE_MAGIC] = 1;
    else if (alignment == 7)
        start[NECROMANCY] = 1;
    return start;
}

// The king's number indexes both the kingdom and the character table, so it has to fit both.
bool validKing(const GameDocument& doc)
{
    return doc.kingNumber >= 0 && doc.kingNumber < kKingdomSlots && doc.kingNumber < kCharacterSlots;
}

}  // namespace

bool canSetNewAbilities(const GameDocument& doc) { return doc.kingIsWeak; }

std::string startingAbilitiesText(int alignment)
{
    if (alignment == 0)
        return "Your king starts with Melee 1, Archery 1, Sage 1, and a bonus White Magic 1";
    if (alignment == 7)
        return "Your king starts with Melee 1, Archery 1, Sage 1, and a bonus Necromancy 1";
    return "Your king starts with Melee 1, Archery 1, and Sage 1";
}

NewKingForm newKingForm(const GameDocument& doc)
{
    NewKingForm form;
    if (!validKing(doc))
        return form;
    const Character& king = doc.character(doc.kingNumber);
    const Kingdom& kingdom = doc.kingdom(doc.kingNumber);
    form.name = king.name.str();
    form.title = kingdom.title.str();
    form.temperament = std::clamp<int>(king.temperament, 0, 3);
    form.female = kingdom.genderCode == 'F';
    std::array<int, kSkillCount> start = startingAbilities(king.alignment);
    // With alignment 0 and stored Archery 3, Melee 1, Sage 1, White Magic 2, the surplus is two in
    // Archery and one in White Magic, so points becomes {3, 3, 5, -1}. Surplus beyond the four
    // lists is dropped.
    size_t next = 0;
    for (int i = 0; i < kSkillCount && next < form.points.size(); ++i) {
        // A hand-edited file may hold less than the starting abilities: nothing to give then.
        int points = static_cast<int>(king.skills[static_cast<size_t>(i)]) - start[static_cast<size_t>(i)];
        for (; points > 0 && next < form.points.size(); --points)
            form.points[next++] = i;
    }
    return form;
}

// Selections out of range, such as -1, are skipped, so an incomplete form still gives a usable
// result.
std::array<int, 15> newKingAbilities(const NewKingForm& form, int alignment)
{
    std::array<int, kSkillCount> skills = startingAbilities(alignment);
    for (int p : form.points)
        if (p >= 0 && p < kSkillCount)
            ++skills[static_cast<size_t>(p)];
    return skills;
}

std::optional<std::string> newKingProblem(const NewKingForm& form)
{
    // Counts the chosen points alone, without the starting ones: two points on Archery pass and
    // make Archery 3.
    std::array<int, kSkillCount> count{};
    for (int p : form.points) {
        if (p < 0 || p >= kSkillCount)
            return std::string(kAllFourPointsMessage);
        ++count[static_cast<size_t>(p)];
    }
    for (int n : count)
        if (n > 2)
            return std::string(kTwoPointsMessage);
    return std::nullopt;
}

bool applyNewKing(GameDocument& doc, const NewKingForm& form, const ResultsOptions& options)
{
    // Comes before the first write, so a refused form leaves the document as it was.
    if (std::optional<std::string> problem = newKingProblem(form)) {
        doc.ui().messageBox(*problem, kDefaultCaption, MessageIcon::None, MessageButtons::Ok);
        return false;
    }
    if (!validKing(doc))
        return false;
    Character& king = doc.character(doc.kingNumber);
    Kingdom& kingdom = doc.kingdom(doc.kingNumber);
    std::array<int, kSkillCount> skills = newKingAbilities(form, king.alignment);
    for (int i = 0; i < kSkillCount; ++i)
        king.skills[static_cast<size_t>(i)] = static_cast<uint8_t>(skills[static_cast<size_t>(i)]);
    king.name = std::string_view(form.name).substr(0, kNewKingNameLength);
    kingdom.title = std::string_view(form.title).substr(0, kNewKingNameLength);
    king.temperament = std::clamp(form.temperament, 0, 3);
    kingdom.genderCode = form.female ? 'F' : 'M';
    // Needs the new base skills in place, so it follows the loop that stores them.
    recomputeKingAbilities(doc);
    // The results text shows the king: it is rebuilt with the orders summary (hint 7).
    buildResultsText(doc, options);
    ordersChanged(doc, Hint::All, "Set New Abilities");
    return true;
}

}  // namespace marl
