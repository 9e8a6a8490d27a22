#pragma once
// The kingdom-level orders of the player's kingdom: treaties offered and broken, the vote (or
// the call for one) and the diplomatic messages.  The dialogs only show these lists and hand the
// player's choice back; every accepted change marks the document modified, rebuilds the orders
// summary and refreshes the views with Hint::Orders.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace marl {

class GameDocument;

inline constexpr const char* kTreatCaption = "Treat with Kings";
inline constexpr const char* kBreakCaption = "Break With Kings";
inline constexpr const char* kVoteCancelledMessage = "Your request for a vote has been cancelled";
inline constexpr const char* kVoteCalledMessage = "Your kingdom will call for a vote next turn";

inline constexpr int kMessageSlots = 33;
inline constexpr int kMessageLineLimit = 21;
inline constexpr int kMessageLineSpan = 75;  // line feed to line feed

// One entry of a king list: the kingdom and its text.
struct KingEntry {
    int kingdom = 0;
    std::string text;
};

// "%3d %s %s %s" (number, title, king's name, second name), every run of blanks after the first
// three characters reduced to one.
std::string kingListText(const GameDocument& doc, int kingdom);

// ---- treaties ------------------------------------------------------------------------------------

enum class TreatyKind { Treat, Break };

// The kingdoms a treaty can name: 0..kingdomCount-1 but at most 31, without the own kingdom.
std::vector<KingEntry> treatyList(const GameDocument& doc);
// The entries (positions in treatyList) whose kingdom is set in the own kingdom's mask.
std::vector<int> treatyPreselection(const GameDocument& doc, TreatyKind kind);
const char* treatyCaption(TreatyKind kind);
// OK in the Names of Kings dialog: `kingdoms` are the selected entries' kingdom numbers.  The
// other mask loses those bits, the own bit is cleared in both, and a mask that would be bit 31
// alone gets the own bit so that it never is.
void applyTreaty(GameDocument& doc, TreatyKind kind, const std::vector<int>& kingdoms);

// ---- vote --------------------------------------------------------------------------------------------

bool voteIsHeld(const GameDocument& doc);
// Every kingdom 0..kingdomCount-1, the own included.
std::vector<KingEntry> voteList(const GameDocument& doc);
// The entry of the kingdom voted for, or -1 when the vote is for no one.
int voteSelection(const GameDocument& doc);
// OK in the vote dialog: the kingdom voted for; a negative value (nothing selected, or Don't
// Vote) stores no vote (`noKingdom`).
void applyVote(GameDocument& doc, int kingdom);
// The Vote command while no vote is held: toggles the call for a vote and says which way.
void toggleCallForVote(GameDocument& doc);

// ---- messages ----------------------------------------------------------------------------------------

using MessageSlots = std::array<std::string, kMessageSlots>;

// The slots the message dialog offers, in its order: Game Master, All, kingdoms 0..30.
std::vector<int> messageDialogSlots(const GameDocument& doc);
// The entry of a slot: "Game Master", "All" or "%s %s %s (#%d)", with " *" when it holds text.
std::string messageEntryText(const GameDocument& doc, int slot, bool hasText);
// The first problem of the messages (slots in order, lines in order), if any:
// "Message to %s: Line %d too long" or "Message to %s: Too many lines in message".
std::optional<std::string> messageProblem(const MessageSlots& slots);
// OK in the message dialog, once messageProblem found nothing: copies back the slots that
// changed.  Returns whether any did.
bool applyMessages(GameDocument& doc, const MessageSlots& slots);

inline constexpr const char* kModeratorCommentsStep = "Comments to the Moderator";

// Stores the comments to the moderator (written after the orders of the moves file, Windows-1252
// bytes as the file holds them) as one undoable step; false when they are unchanged.
bool applyModeratorComments(GameDocument& doc, const std::string& comments);

}  // namespace marl
