#pragma once
// The definition of a new king after the old one died: name, title, temper, sex and four ability
// points on top of what every king starts with.  The dialog shows a NewKingForm and hands it back;
// the rules live here.
#include <array>
#include <optional>
#include <string>

namespace marl {

class GameDocument;
struct ResultsOptions;

inline constexpr int kNewKingPoints = 4;
inline constexpr size_t kNewKingNameLength = 15;
inline constexpr const char* kAllFourPointsMessage = "You must make a selection for all four of your ability points";
inline constexpr const char* kTwoPointsMessage = "You may only put two points on any one ability";

struct NewKingForm {
    std::string name;
    std::string title;
    int temperament = 0;  // 0..3: Cowardly, Cautious, Brave, Berserk
    bool female = false;
    // The ability (0..14) of each of the four lists, -1 when a list has no selection.
    std::array<int, kNewKingPoints> points{-1, -1, -1, -1};
};

// The command is offered only while the turn brought a king too weak to be a living one.
bool canSetNewAbilities(const GameDocument& doc);

// "Your king starts with ..." by the king's alignment.
std::string startingAbilitiesText(int alignment);

// The form as the dialog opens: the king's temper, sex, name and title, and the four lists
// preselected from his base abilities less those every king starts with.
NewKingForm newKingForm(const GameDocument& doc);

// The base abilities the form gives, with the starting ones added.
std::array<int, 15> newKingAbilities(const NewKingForm& form, int alignment);

// The message OK shows for this form, if it cannot be stored.
std::optional<std::string> newKingProblem(const NewKingForm& form);

// OK: stores the king's abilities, temper, name, title and sex, recomputes his modified abilities
// (warning when they are not a legal set), marks the document modified, rebuilds the results text
// and the orders summary and refreshes every view.  False (and nothing changed) when the form
// has a problem; the message is shown.
bool applyNewKing(GameDocument& doc, const NewKingForm& form, const ResultsOptions& options);

}  // namespace marl
