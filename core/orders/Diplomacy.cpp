/*
 * Supplies the lists, preselections and edits for treaties, the vote, messages and the comments to
 * the moderator. The list and selection functions only read the document. The functions that
 * change it write the player's own kingdom record, a message slot or the comments, and then report
 * the change through ordersChanged. Treaty and vote edits do nothing when the own kingdom number
 * has no record. Kingdom numbers, list positions and message slots are three different countings,
 * and most of the care here goes into keeping them apart.
 */
#include "core/orders/Diplomacy.h"

#include <algorithm>

#include "core/model/GameDocument.h"
#include "core/model/PlanOperations.h"
#include "core/orders/RefreshTexts.h"
#include "core/support/Format.h"
#include "core/support/UserInterface.h"

namespace marl {
namespace {

constexpr int kTreatyKingdoms = 32;   // bits of a mask
constexpr int kMessageKingdoms = 31;  // slots 2..32
constexpr uint32_t kBit31 = 1u << 31;

// A kingdom outside 0..31 gives no bit, which also avoids a shift by an invalid amount.
uint32_t bitOf(int kingdom) { return kingdom >= 0 && kingdom < kTreatyKingdoms ? 1u << kingdom : 0u; }

int ownKingdom(const GameDocument& doc) { return doc.kingNumber; }

Kingdom* ownRecord(GameDocument& doc)
{
    int k = ownKingdom(doc);
    return k >= 0 && k < kKingdomSlots ? &doc.kingdom(k) : nullptr;
}

const char* kingName(const GameDocument& doc, int kingdom)
{
    return doc.validCharacter(kingdom) ? doc.character(kingdom).name.c_str() : "";
}

// The clamp keeps loops over the kingdoms inside the slots even if the stored count is out of
// range.
int kingdomsInPlay(const GameDocument& doc) { return std::clamp<int>(doc.kingdomCount, 0, kKingdomSlots); }

}  // namespace

std::string kingListText(const GameDocument& doc, int kingdom)
{
    const Kingdom& kd = doc.kingdom(std::clamp(kingdom, 0, kKingdomSlots - 1));
    std::string raw = format("%3d %s %s %s", kingdom, kd.title.c_str(), kingName(doc, kingdom), kd.secondName.c_str());
    // The first three characters hold the right-aligned number and keep their blanks. After them,
    // runs of blanks left by empty parts shrink to one: kingdom 7 with only the name "Ann" gives "
    // 7 Ann ", with one blank left at the end.
    std::string out = raw.substr(0, std::min<size_t>(3, raw.size()));
    for (size_t i = out.size(); i < raw.size(); ++i) {
        if (raw[i] == ' ' && !out.empty() && out.back() == ' ' && out.size() > 3)
            continue;
        out += raw[i];
    }
    return out;
}

// ---- treaties ------------------------------------------------------------------------------------

std::vector<KingEntry> treatyList(const GameDocument& doc)
{
    std::vector<KingEntry> list;
    // Kingdoms from 32 up have no bit in a mask, so they cannot be offered.
    int n = std::min(kingdomsInPlay(doc), kTreatyKingdoms);
    for (int j = 0; j < n; ++j)
        if (j != ownKingdom(doc))
            list.push_back({j, kingListText(doc, j)});
    return list;
}

// Returns positions in treatyList, not kingdom numbers. The own kingdom is left out of that list,
// so with own kingdom 3, kingdom 5 stands at position 4.
std::vector<int> treatyPreselection(const GameDocument& doc, TreatyKind kind)
{
    std::vector<int> selected;
    int k = ownKingdom(doc);
    if (k < 0 || k >= kKingdomSlots)
        return selected;
    const Kingdom& own = doc.kingdom(k);
    uint32_t mask = kind == TreatyKind::Treat ? own.treatMask : own.breakMask;
    std::vector<KingEntry> list = treatyList(doc);
    for (size_t i = 0; i < list.size(); ++i)
        if (mask & bitOf(list[i].kingdom))
            selected.push_back(static_cast<int>(i));
    return selected;
}

const char* treatyCaption(TreatyKind kind) { return kind == TreatyKind::Treat ? kTreatCaption : kBreakCaption; }

void applyTreaty(GameDocument& doc, TreatyKind kind, const std::vector<int>& kingdoms)
{
    Kingdom* own = ownRecord(doc);
    if (!own)
        return;
    // The choice replaces the whole old mask rather than adding to it. Treating with 2 and 5 gives
    // 0x24; a break mask of 0x06 then loses bit 2 and becomes 0x02.
    uint32_t mask = 0;
    for (int j : kingdoms)
        mask |= bitOf(j);
    uint32_t& chosen = kind == TreatyKind::Treat ? own->treatMask : own->breakMask;
    uint32_t& other = kind == TreatyKind::Treat ? own->breakMask : own->treatMask;
    chosen = mask;
    other &= ~mask;  // one cannot treat with and break with the same king
    // Clearing the own bit in both masks first drops one added by an earlier call, so it is
    // present only while bit 31 would otherwise stand alone.
    uint32_t ownBit = bitOf(ownKingdom(doc));
    chosen &= ~ownBit;
    other &= ~ownBit;
    // The moderator's program does not take a mask of bit 31 alone; the own bit means nothing
    // to it, so it is added there.
    if (chosen == kBit31)
        chosen |= ownBit;
    if (other == kBit31)
        other |= ownBit;
    ordersChanged(doc, Hint::Orders, kind == TreatyKind::Treat ? "Treat With Kings" : "Break With Kings");
}

// ---- vote --------------------------------------------------------------------------------------------

bool voteIsHeld(const GameDocument& doc) { return doc.voteState == VOTE_CALLED; }

// Unlike treatyList, this includes the own kingdom and has no limit of 32, so position and kingdom
// number are the same. voteSelection relies on that when it returns the number itself.
std::vector<KingEntry> voteList(const GameDocument& doc)
{
    std::vector<KingEntry> list;
    for (int j = 0; j < kingdomsInPlay(doc); ++j)
        list.push_back({j, kingListText(doc, j)});
    return list;
}

int voteSelection(const GameDocument& doc)
{
    int k = ownKingdom(doc);
    if (k < 0 || k >= kKingdomSlots)
        return -1;
    int vote = doc.kingdom(k).vote;
    if (vote == doc.noKingdom || vote >= kingdomsInPlay(doc))
        return -1;
    return vote;
}

void applyVote(GameDocument& doc, int kingdom)
{
    Kingdom* own = ownRecord(doc);
    if (!own)
        return;
    // Any number outside the kingdoms in play, such as -1 for no selection, is stored as no vote.
    own->vote = static_cast<uint16_t>(kingdom >= 0 && kingdom < kingdomsInPlay(doc) ? kingdom : doc.noKingdom);
    ordersChanged(doc, Hint::Orders, "Vote");
}

void toggleCallForVote(GameDocument& doc)
{
    Kingdom* own = ownRecord(doc);
    if (!own)
        return;
    const char* message;
    // The call shares the field with the vote, so calling overwrites a chosen kingdom, and
    // cancelling leaves no vote rather than bringing it back.
    if (own->vote == static_cast<uint16_t>(VOTE_CALLED)) {
        own->vote = static_cast<uint16_t>(doc.noKingdom);
        message = kVoteCancelledMessage;
    } else {
        own->vote = static_cast<uint16_t>(VOTE_CALLED);
        message = kVoteCalledMessage;
    }
    doc.ui().messageBox(message, kDefaultCaption, MessageIcon::None, MessageButtons::Ok);
    ordersChanged(doc, Hint::Orders, message == kVoteCalledMessage ? "Call for a Vote" : "Cancel the Call for a Vote");
}

// ---- messages ----------------------------------------------------------------------------------------

std::vector<int> messageDialogSlots(const GameDocument& doc)
{
    // Slots 0 and 1 are the Game Master and All, so kingdom j has slot j + 2 and kingdom 30 the
    // last one, 32.
    std::vector<int> slots = {0, 1};
    int n = std::min(kingdomsInPlay(doc), kMessageKingdoms);
    for (int j = 0; j < n; ++j)
        slots.push_back(j + 2);
    return slots;
}

std::string messageEntryText(const GameDocument& doc, int slot, bool hasText)
{
    const char* mark = hasText ? " *" : "";
    if (slot == 0)
        return format("Game Master%s", mark);
    if (slot == 1)
        return format("All%s", mark);
    int j = std::clamp(slot - 2, 0, kKingdomSlots - 1);
    const Kingdom& kd = doc.kingdom(j);
    return format("%s %s %s (#%d)%s", kd.title.c_str(), kingName(doc, j), kd.secondName.c_str(), j, mark);
}

// Reports only the first problem, going through the slots in order and through each text from its
// start. Empty texts are skipped.
std::optional<std::string> messageProblem(const MessageSlots& slots)
{
    for (int s = 0; s < kMessageSlots; ++s) {
        const std::string& text = slots[static_cast<size_t>(s)];
        if (text.empty())
            continue;
        std::string to = s == 0 ? std::string("Game Master") : s == 1 ? std::string("All") : format("King %d", s - 2);
        // A line runs from the text's start, or from the line feed before it, to the next line
        // feed or the end: 74 characters in the first line and 73 in the others with CR LF.
        size_t start = 0;
        // The extra round is reached only when the last permitted line ends in a line feed, so a
        // text with kMessageLineLimit line feeds is refused even if nothing follows the last.
        for (int line = 1; line <= kMessageLineLimit + 1; ++line) {
            if (line > kMessageLineLimit)
                return format("Message to %s: Too many lines in message", to.c_str());
            // From the second line on, start is the line feed before the line; searching from
            // there would find the same one again.
            size_t end = text.find('\n', line == 1 ? 0 : start + 1);
            size_t stop = end == std::string::npos ? text.size() : end;
            if (stop - start > static_cast<size_t>(kMessageLineSpan))
                return format("Message to %s: Line %d too long", to.c_str(), line);
            if (end == std::string::npos)
                break;
            start = end;
        }
    }
    return std::nullopt;
}

// Compares slot by slot and reports one change for all of them together, or none when every text
// is as it was.
bool applyMessages(GameDocument& doc, const MessageSlots& slots)
{
    bool changed = false;
    for (int s = 0; s < kMessageSlots; ++s) {
        std::string& held = doc.kingdomMessage(s);
        if (held != slots[static_cast<size_t>(s)]) {
            held = slots[static_cast<size_t>(s)];
            changed = true;
        }
    }
    if (changed)
        ordersChanged(doc, Hint::Orders, "Send Message");
    return changed;
}

bool applyModeratorComments(GameDocument& doc, const std::string& comments)
{
    if (doc.movesComments == comments)
        return false;
    doc.movesComments = comments;
    ordersChanged(doc, Hint::Orders, kModeratorCommentsStep);
    return true;
}

}  // namespace marl
