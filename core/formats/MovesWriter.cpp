// Writing the moves file.  Everything from the first character block on passes through one
// column counter so that long lines are broken after the blank that reaches column 75; the
// moderator's computer reads the tokens, not the lines, so the breaks change nothing it sees.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/formats/MovesFile.h"
#include "core/formats/MovesFileName.h"
#include "core/model/GameDocument.h"
#include "core/model/PlanOperations.h"
#include "core/support/Format.h"
#include "core/support/UserInterface.h"

namespace marl {

namespace {

const Character& characterOf(const GameDocument& doc, int c)
{
    static const Character none{};
    return c >= 0 && c < kCharacterSlots ? doc.character(c) : none;
}

const Kingdom& kingdomOf(const GameDocument& doc, int k)
{
    static const Kingdom none{};
    return k >= 0 && k < kKingdomSlots ? doc.kingdom(k) : none;
}

class MovesWriter {
public:
    explicit MovesWriter(const GameDocument& doc) : doc_(doc) {}

    MovesText write(std::string_view baseName, std::string_view extension);

private:
    // Plain output, outside the column count.
    void raw(std::string_view s) { out_ += s; }
    // Output of a plan block: counted, and broken after a blank that reaches the wrap column.
    void put(char ch)
    {
        out_ += ch;
        ++column_;
        if (ch == ' ' && column_ >= kMovesWrapColumn)
            lineBreak();
    }
    void put(std::string_view s)
    {
        for (char ch : s)
            put(ch);
    }
    void lineBreak()
    {
        out_ += "\n ";
        column_ = 1;
    }
    void token(long value)
    {
        char digits[24];
        auto result = std::to_chars(digits, digits + sizeof digits, value);
        put(std::string_view(digits, static_cast<size_t>(result.ptr - digits)));
        put(' ');
    }

    void planBlock(const PhasePlan& plan, int depth);
    void encounterList(const std::vector<ListEntry>& list);
    void numberList(const std::vector<ListEntry>& list);
    void messageBlocks();

    const GameDocument& doc_;
    std::string out_;
    int column_ = 1;
    int warnings_ = 0;
};

void MovesWriter::encounterList(const std::vector<ListEntry>& list)
{
    for (const ListEntry& e : list) {
        token(e.value);
        if (e.value < 0)
            continue;
        if (encounterHasParam(e.value))
            token(e.param);
        if (e.value == ENC_SAY) {
            // The text goes on a line of its own.  When the step's code has just filled a line,
            // the wrap has already begun that line: a second break would leave an empty line,
            // which reads as the end of an empty text and would turn the text into orders.
            if (column_ != 1)
                lineBreak();
            // The text stands alone on its line; a line end inside it would end it early.
            for (char ch : e.text)
                put(ch == '\r' || ch == '\n' ? ' ' : ch);
            lineBreak();
            lineBreak();
        }
    }
    token(-1);
}

void MovesWriter::numberList(const std::vector<ListEntry>& list)
{
    for (const ListEntry& e : list)
        token(e.value);
    token(-1);
}

void MovesWriter::planBlock(const PhasePlan& plan, int depth)
{
    // Empty-phase rule: the phases after the first empty one are not written.
    int writtenLast = plan.lastPhase;
    if (plan.firstPhase >= 0) {
        int last = std::min<int>(plan.lastPhase, kPhaseCount - 1);
        for (int i = plan.firstPhase; i <= last; ++i) {
            if (!isEmptyPhase(plan.orders[i]))
                continue;
            writtenLast = i - 1;
            for (int j = i + 1; j <= last; ++j)
                if (!isEmptyPhase(plan.orders[j]))
                    ++warnings_;
            break;
        }
    }

    put("AP: ");
    token(plan.firstPhase);
    token(writtenLast);
    put("SP: ");
    encounterList(plan.specialPlan);

    if (plan.firstPhase >= 0) {
        for (int i = plan.firstPhase; i <= std::min(writtenLast, kPhaseCount - 1); ++i) {
            const Order& o = plan.orders[i];
            if (i == 2)
                lineBreak();
            put('P');
            token(i);
            put(": ");
            token(o.action);
            token(o.target);
            token(o.param2);
            switch (o.action) {
            case ACTION_SEARCH:
            case ACTION_ENCOUNTER:
            case ACTION_PURSUE:
                encounterList(o.list);
                break;
            case ACTION_RECRUIT:
            case ACTION_DISBAND:
            case ACTION_LEAVE:
            case ACTION_PICK_UP:
                numberList(o.list);
                break;
            case ACTION_HIRE:
            case ACTION_CAST:
            case ACTION_USE:
                if (orderTakesNestedPlan(doc_, o, i)) {
                    // A plan loaded from the turn file may lack its nested plan; the reader
                    // expects a block all the same, so an empty one stands in for it.
                    static const PhasePlan emptyNested{};
                    planBlock(o.nestedPlan && depth < kMaxPlanNesting ? *o.nestedPlan : emptyNested, depth + 1);
                } else if (o.action != ACTION_HIRE && orderSpell(doc_, o) == SPELL_ILLUSORY_TERRAIN) {
                    token(o.extra);
                }
                break;
            case ACTION_GIVE:
                token(o.extra);
                break;
            default:
                break;
            }
        }
    }
    lineBreak();
}

void MovesWriter::messageBlocks()
{
    int k = doc_.kingNumber;
    for (int s = 0; s < kKingdomSlots; ++s) {
        const std::string& text = doc_.kingdomMessage(s);
        if (text.empty())
            continue;
        if (s == 0)
            raw("To: GM\n");
        else if (s == 1)
            raw("To: All\n");
        else
            raw(format("To: %d, %s %s\n", s - 2, kingdomOf(doc_, s - 2).title.c_str(),
                       characterOf(doc_, s - 2).name.c_str()));
        raw(format("From: %d, %s %s\n\n", k, kingdomOf(doc_, k).title.c_str(), characterOf(doc_, k).name.c_str()));
        std::string body;
        body.reserve(text.size());
        for (char ch : text)
            if (ch != '\r')
                body += ch;
        raw(body);
        raw("\n");
    }
}

MovesText MovesWriter::write(std::string_view baseName, std::string_view extension)
{
    int k = doc_.kingNumber;
    const Character& king = characterOf(doc_, k);
    const Kingdom& kingdom = kingdomOf(doc_, k);

    raw("    This moves file contains the moves of your King and his characters.\n");
    raw(" It is read in by the game moderator's computer.  Don't alter anything!\n");
    raw(" If you have any comments, write them at the very bottom of this file.\n");
    raw(" \n");
    raw(format(" Moves for %s's Kingdom (%.*s%.*s):\n", king.name.c_str(), static_cast<int>(baseName.size()),
               baseName.data(), static_cast<int>(extension.size()), extension.data()));
    // A gender code that was never set would put a NUL into the file.
    char gender = kingdom.genderCode != 0 ? static_cast<char>(kingdom.genderCode) : 'M';
    raw(format(" %c %d %ld %ld %d %d %d %d\n", gender, kMovesFileVersion,
               static_cast<long>(static_cast<int32_t>(kingdom.treatMask)),
               static_cast<long>(static_cast<int32_t>(kingdom.breakMask)), static_cast<int>(kingdom.movesWord1),
               static_cast<int>(kingdom.movesWord2), static_cast<int>(kingdom.vote),
               static_cast<int>(kingdom.movesWord0)));
    raw(" ");
    for (int i = 0; i < kSkillCount; ++i)
        raw(format("%d %d ", king.skills[static_cast<size_t>(i)], king.modifiedSkills[static_cast<size_t>(i)]));
    raw(format("%d\n", static_cast<int>(king.temperament)));
    raw(format(" %s\n", king.name.c_str()));
    raw(format(" %s\n", kingdom.title.c_str()));
    raw(" ");

    int n = std::min(doc_.maxCharacters, kCharacterSlots);
    for (int c = 0; c < n; ++c) {
        if (doc_.kingdomOfCharacter(c) != k)
            continue;
        raw(format("%d -%s\n", c, doc_.character(c).name.c_str()));
        raw(" ");
        column_ = 1;
        planBlock(doc_.plan(c), 0);
    }
    raw("255\n");
    raw("\n");
    const size_t commentsAt = out_.size();
    messageBlocks();

    // The player's comments come back as they were read, byte for byte, between the orders and
    // the messages (where they are read as comments again).
    const std::string& comments = doc_.movesComments;
    MovesText result;
    result.bytes.reserve(out_.size() + out_.size() / 16 + comments.size() + 2);
    for (size_t i = 0; i < out_.size(); ++i) {
        if (i == commentsAt) {
            result.bytes += comments;
            if (!comments.empty() && comments.back() != '\n')
                result.bytes += "\r\n";  // the messages start on a line of their own
        }
        if (out_[i] == '\n')
            result.bytes += '\r';
        result.bytes += out_[i];
    }
    if (commentsAt == out_.size())
        result.bytes += comments;
    result.emptyPhaseWarnings = warnings_;
    return result;
}

}  // namespace

MovesText composeMovesFile(const GameDocument& doc, std::string_view baseName, std::string_view extension)
{
    MovesWriter writer(doc);
    return writer.write(baseName, extension);
}

std::string buildMovesFile(const GameDocument& doc)
{
    MovesFileName name = movesFileName(doc.pathName);
    return composeMovesFile(doc, name.baseName, name.extension).bytes;
}

}  // namespace marl
