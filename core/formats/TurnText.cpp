/*
 * Turns the bytes of a turn's results text into lines for the text view, then reads the treasury
 * figures and hero advertisements back out of those lines. Loading is a small state machine: apart
 * from kingdom headings, lines outside a battle section are copied, while lines inside it are
 * rewritten and, once numbered rows begin, joined in pairs. Parsing walks the stored lines, so the
 * text has to be loaded first. The motto is put in by position, and a later load, which clears the
 * text, drops it again.
 */
#include "core/formats/TurnText.h"

#include <cstring>

#include "core/model/Vocabulary.h"
#include "core/support/FileBytes.h"
#include "core/support/Format.h"
#include "core/support/LeadingNumber.h"

namespace marl {

namespace {

// Longest line the results text file is read with; longer lines arrive in pieces of this size.
constexpr size_t kMaxLine = 1023;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetterOrDigit(char c) { return isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The file's lines as the program reads them: at most kMaxLine bytes each, ended by a line feed,
// with every carriage return and line feed removed.
class LineReader {
public:
    explicit LineReader(std::string_view bytes) : bytes_(bytes) {}

    // False means no bytes were left, and `line` is then untouched; an empty line in the file
    // gives true with `line` empty.
    bool next(std::string& line)
    {
        if (pos_ >= bytes_.size())
            return false;
        line.clear();
        // Counts the bytes consumed, dropped carriage returns included, so the limit applies to
        // the file's bytes and not to the length of the result.
        size_t taken = 0;
        while (pos_ < bytes_.size() && taken < kMaxLine) {
            char c = bytes_[pos_++];
            ++taken;
            if (c == '\n')
                break;
            if (c != '\r')
                line.push_back(c);
        }
        return true;
    }

private:
    std::string_view bytes_;
    size_t pos_ = 0;
};

bool contains(std::string_view line, std::string_view what) { return line.find(what) != std::string_view::npos; }

bool firstNonSpaceIsDigit(std::string_view line)
{
    size_t k = line.find_first_not_of(' ');
    return k != std::string_view::npos && isDigit(line[k]);
}

// A leading decimal number, bounded just past the 32-bit range so that clampToInt32 sees an
// overflow as one.
long long leadingNumber(std::string_view text) { return readLeadingNumber(text, 0x7fffffffLL + 1).value; }

int32_t clampToInt32(long long v)
{
    if (v > 0x7fffffffLL)
        return 0x7fffffff;
    // The lower bound is built as minus the maximum, less one, because the positive counterpart of
    // the smallest value does not fit in 32 bits.
    if (v < -0x7fffffffLL - 1)
        return -0x7fffffff - 1;
    return static_cast<int32_t>(v);
}

constexpr std::string_view kHirePrefix = "  (who, we hear, desires to enter thy Majesty's service for ";

// Needs a line of at least 60 characters with " a " at column 43, which parseTurnText checks; the
// race word then starts at column 46. Race, fame word, skill and character number must all be
// recognised before the first write, so a line that fails halfway leaves the character as it was.
void parseAdvertisement(GameDocument& doc, std::string_view line, const std::string* nextLine)
{
    static constexpr std::array<std::string_view, 4> kRaces = {"Human", "Elf", "Dwarf", "Orc"};
    std::string_view word = line.substr(46);
    int race = -1;
    for (size_t r = 0; r < kRaces.size(); ++r)
        if (word.starts_with(kRaces[r])) {
            race = static_cast<int>(r);
            break;
        }
    if (race < 0)
        return;
    // The race is matched as a prefix, so a longer word beginning with it passes too; going on
    // from the next space drops the remainder of that word.
    size_t space = line.find(' ', 46);
    if (space == std::string_view::npos)
        return;
    std::string_view rest = line.substr(space + 1);
    int level = 0;
    // Level 0 stands for "no fame word found". No space is skipped after the fame word, so the
    // skill name has to follow directly on the text that fameWord gives.
    for (int l = 1; l <= 6; ++l)
        if (rest.starts_with(fameWord(l))) {
            level = l;
            rest.remove_prefix(fameWord(l).size());
            break;
        }
    if (level == 0)
        return;
    int skill = -1;
    for (int s = 0; s < kSkillNameCount; ++s)
        if (rest.starts_with(skillName(s))) {
            skill = static_cast<int>(s);
            break;
        }
    if (skill < 0)
        return;
    size_t paren = line.find('(');
    if (paren == std::string_view::npos)
        return;
    std::string_view numberText = line.substr(paren + 1);
    if (numberText.empty() || !(isDigit(numberText.front()) || numberText.front() == ' ' ||
                                numberText.front() == '-' || numberText.front() == '+'))
        return;
    // Only blanks, tabs and signs may stand before the first digit. "( x12" passes the test above
    // through its space, but its first other character is at index 1 and its first digit at index
    // 2, so it is refused here.
    size_t firstDigit = numberText.find_first_of("0123456789");
    if (firstDigit == std::string_view::npos || numberText.find_first_not_of(" \t+-") != firstDigit)
        return;
    long long c = leadingNumber(numberText);
    // The number indexes the character table, so it must lie below both the document's own limit
    // and the fixed number of slots.
    if (c < 0 || c >= doc.maxCharacters || c >= kCharacterSlots)
        return;
    Character& ch = doc.character(c);
    ch.race = race;
    ch.skills[static_cast<size_t>(skill)] = static_cast<uint8_t>(level);
    // The advertisement's second line carries the pay. Without such a line the race and skill are
    // still stored and the pay keeps its value.
    if (nextLine && std::string_view(*nextLine).starts_with(kHirePrefix)) {
        // The prefix is 60 characters long, so column 59 is its closing space and the cut cannot
        // run past the end. The pay is held in one byte, hence the clamp: 300 becomes 255 instead
        // of wrapping to 44.
        long long pay = leadingNumber(std::string_view(*nextLine).substr(59));
        ch.pay = static_cast<uint8_t>(pay < 0 ? 0 : pay > 255 ? 255 : pay);
    }
}

}  // namespace

std::string rewriteBattleLine(std::string_view line)
{
    if (line.empty() || line.front() != ' ')
        return std::string(line);
    size_t k = line.find_first_not_of(' ');
    // Guarantees that the indexes k to k + 8 used below exist.
    if (k == std::string_view::npos || line.size() < k + 9)
        return std::string(line);
    // A formation row is known by its shape: three equal characters, two of any kind, three equal
    // characters, then a space. In "   ***  *** 12" k is 3, the groups lie at 3 to 5 and 8 to 10,
    // and the space is at 11.
    if (!(line[k] == line[k + 1] && line[k + 1] == line[k + 2] && line[k + 5] == line[k + 6] &&
          line[k + 6] == line[k + 7] && line[k + 8] == ' '))
        return std::string(line);
    std::string out(line);
    // Works on the whole row, not just the two groups; letters and digits survive, so the trailing
    // 12 stays readable.
    for (char& ch : out)
        if (ch != ' ' && !isLetterOrDigit(ch))
            ch = ':';
    return out;
}

void loadTurnText(LineStore& turnText, std::string_view fileBytes)
{
    turnText.clear();
    turnText.reserve(500);
    LineReader reader(fileBytes);
    bool inSection = false;
    bool joining = false;
    std::string line, next;

    // The next line of the file, empty at its end; a "DEFENDING ARMY" in it ends the section.
    auto readNext = [&](std::string& n) {
        // The reader leaves its argument alone at the end of the file, so without the clear the
        // previous row's text would be appended a second time.
        if (!reader.next(n))
            n.clear();
        if (contains(n, "DEFENDING ARMY"))
            inSection = false;
    };
    // Adds `n` to `l` as one battle row; rows that would not fit in a line stay two lines.
    auto appendJoined = [&](std::string& l, const std::string& n) {
        // The join comes before the rewrite, so the shape is tested on the first row alone but the
        // marks of both are replaced.
        if (l.size() + n.size() < kMaxLine) {
            l += n;
            turnText.push_back(rewriteBattleLine(l));
        } else {
            turnText.push_back(rewriteBattleLine(l));
            turnText.push_back(rewriteBattleLine(n));
        }
    };

    while (reader.next(line)) {
        // Tested ahead of the section words, so a heading is doubled inside a battle section too
        // and changes neither flag.
        if (line.starts_with("Kingdom of ")) {
            turnText.push_back(format("       %s", line.c_str()));
            turnText.push_back(format("       Motto for %s", line.c_str()));
            continue;
        }
        if (contains(line, "ATTACKING ARMY"))
            inSection = true;
        // The line naming the attacking army already counts as inside the section, and the one
        // naming the defending army as outside, so the latter is copied unchanged.
        if (contains(line, "DEFENDING ARMY"))
            inSection = false;
        if (!inSection) {
            joining = false;
            turnText.push_back(line);
            continue;
        }
        // Joining starts at the first two successive lines that both begin with a digit. From then
        // on lines are taken in twos whatever they begin with, until the section ends: rows 1 to 4
        // become 1+2 and 3+4.
        if (!joining) {
            if (!firstNonSpaceIsDigit(line)) {
                turnText.push_back(rewriteBattleLine(line));
                continue;
            }
            readNext(next);
            if (!firstNonSpaceIsDigit(next)) {
                turnText.push_back(rewriteBattleLine(line));
                turnText.push_back(rewriteBattleLine(next));
            } else {
                joining = true;
                appendJoined(line, next);
            }
        } else {
            readNext(next);
            appendJoined(line, next);
        }
    }
}

bool loadTurnTextFile(LineStore& turnText, const std::string& path)
{
    turnText.clear();
    std::optional<std::string> bytes = readFileBytes(path);
    if (!bytes)
        return false;
    loadTurnText(turnText, *bytes);
    return true;
}

void placeOwnMotto(GameDocument& doc)
{
    if (!doc.hasHeraldry() || doc.kingNumber < 0 || static_cast<size_t>(doc.kingNumber) >= doc.kingdomHeraldry.size())
        return;
    const HeraldryRecord& record = doc.heraldryRecord(doc.kingNumber);
    const char* start = reinterpret_cast<const char*>(record.data() + HERALDRY_MOTTO);
    size_t room = record.size() - HERALDRY_MOTTO;
    // The motto may fill the record to its last byte without a terminator, so the length search is
    // bounded by the room left.
    std::string motto(start, strnlen(start, room));
    // Centres on 70 columns: a motto of 20 characters gets 25 spaces. The size is made signed
    // first, so a motto over 70 characters gives no padding instead of a huge count.
    int pad = (70 - static_cast<int>(motto.size())) / 2;
    std::string line(pad >= 1 ? static_cast<size_t>(pad) : 0, ' ');
    appendFormat(line, "\"%s\"", motto.c_str());
    if (doc.turnText.size() < 9)
        doc.turnText.resize(9);
    doc.turnText[8] = std::move(line);
}

void parseTurnText(GameDocument& doc)
{
    const LineStore& text = doc.turnText;
    for (size_t i = 0; i < text.size(); ++i) {
        std::string_view line = text[i];
        // The length test keeps longer prose that starts with the same words from being taken for
        // a figure.
        if (line.size() >= 20 && line.size() <= 29) {
            int32_t* field = nullptr;
            if (line.starts_with("  Gold in treasury:"))
                field = &doc.treasuryGold;
            else if (line.starts_with("  Expected Revenues:"))
                field = &doc.expectedRevenues;
            else if (line.starts_with("  Expected Expenses:"))
                field = &doc.expectedExpenses;
            // The figure is read from column 21; a line that ends before it sets the field to 0.
            if (field) {
                *field = line.size() > 21 ? clampToInt32(leadingNumber(line.substr(21))) : 0;
                continue;
            }
        }
        if (line.size() >= 60 && line.substr(43, 3) == " a ")
            parseAdvertisement(doc, line, i + 1 < text.size() ? &text[i + 1] : nullptr);
    }
}

}  // namespace marl
