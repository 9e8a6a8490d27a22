// Reading a moves file back.  The reader walks the text with a handful of primitives that all
// stop at the end of the text, so a cut or damaged file ends the read instead of looping; every
// number that indexes a table is checked before it is used.
#include <algorithm>
#include <cstdint>
#include <optional>

#include "core/formats/DirectoryListings.h"
#include "core/formats/MovesFile.h"
#include "core/formats/MovesFileName.h"
#include "core/formats/TurnFileReader.h"
#include "core/model/GameDocument.h"
#include "core/model/KingAbilities.h"
#include "core/model/PlanOperations.h"
#include "core/support/FileBytes.h"
#include "core/support/Format.h"
#include "core/support/MessageText.h"
#include "core/support/UserInterface.h"

namespace marl {

namespace {

// Restores one kingdom's orders from the text of a moves file into the document.
// `reloadSavedOrders` picks the file and the mode, and `readMovesText` runs a `MovesReader` over
// the bytes and tells the player what went wrong. The reader goes strictly forward: header, then
// character blocks up to the number 255, then the messages and comments. Its methods share one
// cursor and the last character taken, so each one depends on exactly where the one before it
// stopped. Plans recurse, since an order can carry a nested plan that is read by the same block
// method.
constexpr int kEnd = -1;
constexpr size_t kLineLimit = 254;

// One object reads one text once: `read` does not rewind the cursor or clear the flags, so a
// second text needs a new reader.
class MovesReader {
public:
    MovesReader(GameDocument& doc, std::string_view text, MovesReadMode mode)
        : doc_(doc), text_(text), previousTurn_(mode == MovesReadMode::PreviousTurn)
    {
    }

    MovesReadReport read();

private:
    // ---- primitives ----
    // The next character; line ends may be CR LF, so CRs are passed over.
    int get()
    {
        while (pos_ < text_.size() && text_[pos_] == '\r')
            ++pos_;
        if (pos_ >= text_.size()) {
            // Set only when a read goes past the last character. A number that touches the end of
            // the text is therefore still returned, and it is the next `readNumber` that gives
            // none.
            atEnd_ = true;
            return kEnd;
        }
        last_ = static_cast<unsigned char>(text_[pos_++]);
        return last_;
    }
    bool stopped() const { return atEnd_ || broken_; }
    struct BadNumber {
        int line;
        const char* field;
        std::string text;
        int phase;  // of the order it was in, which was dropped; -1 outside the orders
    };
    std::vector<BadNumber> badNumbers_;
    // Does nothing when the last character taken was already the line end. `readNumber` consumes
    // the character that ends its field, so after the last number of a line the cursor is already
    // on the next one, and skipping again would lose a whole line.
    void skipToEndOfLine()
    {
        if (last_ == '\n')
            return;
        int c;
        do
            c = get();
        while (c != kEnd && c != '\n');
    }
    // Takes one character whatever it is, normally the first column of a new line. On an empty
    // line it takes the line end itself.
    void skipBlank() { get(); }
    // Moves on by one line and leaves the cursor after that line's first character. Repeated calls
    // advance one line each, empty lines included.
    void skipLine()
    {
        skipToEndOfLine();
        skipBlank();
    }
    // Blanks, tabs and line ends, an optional '-', then everything up to the next blank, tab or
    // line end (which is consumed), taken digit by digit.  None when the text ends first.
    // A field holding anything but digits is noted with `field` (what it is) and its line.
    std::optional<int32_t> readNumber(const char* field = "number")
    {
        if (stopped())
            return std::nullopt;
        int c = get();
        while (c == ' ' || c == '\t' || c == '\n')
            c = get();
        if (c == kEnd)
            return std::nullopt;
        // `get` has already stepped past the field's first character (a '-' included), so the
        // field starts one position back.
        const size_t start = pos_ - 1;
        bool negative = c == '-';
        if (negative)
            c = get();
        // Unsigned, because an overlong field then wraps modulo 2^32, where signed overflow would
        // be undefined. Negation works the same way: "-1" gives 0 - 1 = 0xFFFFFFFF, which converts
        // to -1.
        uint32_t value = 0;
        bool digits = true;
        while (c != kEnd && c != ' ' && c != '\t' && c != '\n') {
            digits = digits && c >= '0' && c <= '9';
            value = value * 10u + static_cast<uint32_t>(c - '0');
            c = get();
        }
        // The value is returned even for a bad field, so the caller stays in step with the text.
        // `readOrder` looks at the notes afterwards and drops the order.
        if (!digits)
            noteBadNumber(start, field);
        if (negative)
            value = 0u - value;
        return static_cast<int32_t>(value);
    }
    // Finds the end of the field again from the text, shows at most 40 bytes of it and writes
    // control bytes in hex. A '1', a zero byte and "84" come out as 1\x0084. The phase starts as
    // -1 and is filled in by `readOrder` when the field belongs to an order.
    void noteBadNumber(size_t start, const char* field)
    {
        size_t end = start;
        while (end < text_.size() && text_[end] != ' ' && text_[end] != '\t' && text_[end] != '\n' && text_[end] != '\r')
            ++end;
        std::string shown;
        for (char ch : text_.substr(start, std::min<size_t>(end - start, 40))) {
            auto u = static_cast<unsigned char>(ch);
            if (u < 0x20 || u == 0x7f)
                appendFormat(shown, "\\x%02x", u);
            else
                shown += ch;
        }
        int line = 1 + static_cast<int>(std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(start), '\n'));
        badNumbers_.push_back({line, field, std::move(shown), -1});
    }
    int32_t number(int32_t fallback = 0) { return readNumber().value_or(fallback); }
    // The rest of the line without its terminator; `limit` characters are kept.
    std::string readLine(size_t limit = kLineLimit)
    {
        std::string line;
        if (stopped())
            return line;
        // Characters beyond the limit are still consumed, so the cursor ends at the start of the
        // next line however long this one was.
        for (int c = get(); c != kEnd && c != '\n'; c = get())
            if (line.size() < limit)
                line += static_cast<char>(c);
        return line;
    }
    // Moves to the next group of numbers. In a labelled block that is just after the next ':',
    // even if it lies lines further on; in an unlabelled one it is the start of the next line.
    void skipToLabel(bool labelled)
    {
        if (!labelled) {
            skipToEndOfLine();
            return;
        }
        int c;
        do
            c = get();
        while (c != kEnd && c != ':');
    }
    // Labelled groups may share a line, so nothing is skipped there and the next `skipToLabel`
    // finds its own ':'.
    void skipToEndOfGroup(bool labelled)
    {
        if (!labelled)
            skipToEndOfLine();
    }

    // ---- structure ----
    void readHeader();
    void readCharacters();
    struct PhaseRange {
        int first;
        int last;
    };
    void readPlanBlock(PhasePlan& plan, int c, bool topLevel, bool& labelled, bool noSpecialPlan, int depth);
    bool readsLabels();
    std::optional<PhaseRange> readPhaseRange(bool labelled);
    void readPhaseOrders(PhasePlan& plan, PhaseRange range, bool labelled, bool noSpecialPlan, int depth);
    std::optional<Order> readOrder(int phase, bool labelled, bool noSpecialPlan, int depth);
    void readOrderCarried(Order& o, int phase, bool labelled, bool noSpecialPlan, int depth);
    void readSpellCarried(Order& o, int phase, bool labelled, bool noSpecialPlan, int depth);
    void endAtLastPhase(PhasePlan& plan, int c);
    void readEncounterList(std::vector<ListEntry>& list, bool labelled, bool inSearch);
    void readNumberList(std::vector<ListEntry>& list, bool labelled);
    void readNestedPlan(Order& order, int character, bool labelled, bool noSpecialPlan, int depth);
    void readMessages(MovesReadReport& report);
    // Guards the index into the document's plans: the number must be within the character tables
    // before its kingdom is looked up.
    bool ownCharacter(int n) const
    {
        return n >= 0 && n < std::min(doc_.maxCharacters, kCharacterSlots) && doc_.kingdomOfCharacter(n) == kingdom_;
    }

    GameDocument& doc_;
    std::string_view text_;
    size_t pos_ = 0;
    // The last real character taken; reaching the end of the text does not change it.
    // `skipToEndOfLine` relies on it.
    int last_ = kEnd;
    bool atEnd_ = false;
    bool broken_ = false;  // damaged beyond reading on (nesting no real file has)
    bool previousTurn_;
    int kingdom_ = 0;
    int version_ = 0;
    // The last encounter code kept in the current list, used to drop a second Steal in a row.
    int lastEncounterCode_ = -1;
    bool sawEndMarker_ = false;
    // Whether a message has received its first line. The text alone cannot tell, because that
    // first line may be empty.
    std::array<bool, kKingdomSlots> textStarted_{};
};

// Reads the kingdom's values and, for a king being defined anew, his own. Each value is stored
// only if its number was there, so a short header leaves the others as they were. Both ways
// through the king's lines stop one character into the line after the title, where
// `readCharacters` starts.
void MovesReader::readHeader()
{
    for (int i = 0; i < 5; ++i)
        readLine(std::string::npos);
    skipBlank();
    Kingdom* kingdom = kingdom_ >= 0 && kingdom_ < kKingdomSlots ? &doc_.kingdom(kingdom_) : nullptr;
    int gender = get();
    if (previousTurn_) {
        version_ = number();
        skipToEndOfLine();
    } else {
        if (kingdom && gender != kEnd && gender != '\n')
            kingdom->genderCode = static_cast<uint8_t>(gender);
        version_ = number();
        std::optional<int32_t> treat = readNumber();
        std::optional<int32_t> breaks = readNumber();
        // Numbers that are not used must still be read, since the fields are told apart only by
        // their order.
        readNumber();
        readNumber();
        std::optional<int32_t> vote = readNumber();
        readNumber();
        if (kingdom && treat)
            kingdom->treatMask = static_cast<uint32_t>(*treat);
        if (kingdom && breaks)
            kingdom->breakMask = static_cast<uint32_t>(*breaks);
        if (kingdom && vote)
            kingdom->vote = static_cast<uint16_t>(*vote);
    }

    skipBlank();
    bool kingValid = kingdom_ >= 0 && kingdom_ < kCharacterSlots;
    // Last turn's file must not redefine the king, and a king whose base skills total 7 or more
    // already is defined. The three lines of abilities, name and title are then passed over.
    if (previousTurn_ || !kingValid || doc_.baseSkillTotal(kingdom_) >= 7) {
        for (int i = 0; i < 3; ++i)
            skipLine();
        return;
    }
    // A king defined anew after his death: abilities, temper, name and title come back.
    Character& king = doc_.character(kingdom_);
    // Filled as a copy and stored only once the text has lasted past the temperament, so a file
    // cut among the abilities does not leave the king with half of them.
    std::array<uint8_t, 16> skills = king.skills;
    for (int i = 0; i < kSkillCount; ++i) {
        std::optional<int32_t> skill = readNumber();
        readNumber();
        if (skill)
            skills[static_cast<size_t>(i)] = static_cast<uint8_t>(std::clamp<int32_t>(*skill, 0, 255));
    }
    std::optional<int32_t> temperament = readNumber();
    if (stopped())
        return;
    king.skills = skills;
    if (temperament && *temperament >= 0 && *temperament <= 3)
        king.temperament = *temperament;
    recomputeKingAbilities(doc_);
    skipToEndOfLine();
    skipBlank();
    std::string name = readLine();
    if (!name.empty())
        king.name = name;
    skipBlank();
    std::string title = readLine();
    if (!title.empty() && kingdom)
        kingdom->title = title;
    skipBlank();
}

// Reads codes up to -1 or the end of the text. `inSearch` matters only for a Give with parameter
// 0, which becomes a Scout in a search. An entry that is not kept does not change the last code,
// so Steal, an unknown code and Steal again keeps only the first Steal.
void MovesReader::readEncounterList(std::vector<ListEntry>& list, bool labelled, bool inSearch)
{
    list.clear();
    // A doubled Steal is dropped only inside one plan: the plan before it is another plan.
    lastEncounterCode_ = -1;
    while (!stopped()) {
        std::optional<int32_t> code = readNumber();
        if (!code || *code == -1)
            break;
        ListEntry entry;
        entry.value = static_cast<int16_t>(*code);
        bool keep = *code >= 0 && *code < kEncounterChoiceCount;
        if (*code == ENC_STEAL && lastEncounterCode_ == ENC_STEAL)
            keep = false;
        // The parameter is read before the entry can be rejected, so a dropped Cast without a
        // spell still consumes its number.
        if (keep && encounterHasParam(*code)) {
            entry.param = static_cast<int16_t>(number());
            if (*code == ENC_CAST && entry.param == SPELL_NONE)
                keep = false;
            if (*code == ENC_GIVE && entry.param == 0 && inSearch) {
                entry.value = ENC_SCOUT;
                entry.param = 0;
            }
        }
        // The spoken text follows on lines of its own, whose first column is dropped by
        // `skipBlank`; the lines are joined with nothing between them. The closing line holds one
        // or two blanks: the first goes to `skipBlank`, leaving "" or " " for the test.
        if (keep && *code == ENC_SAY) {
            skipToEndOfLine();
            skipBlank();
            while (!stopped()) {
                std::string line = readLine();
                skipBlank();
                if (line.empty() || line == " ")
                    break;
                entry.text += line;
            }
            if (entry.text.size() > kSayTextRead)
                entry.text.resize(kSayTextRead);
        }
        if (!labelled)
            skipToEndOfLine();
        if (keep) {
            lastEncounterCode_ = entry.value;
            list.push_back(std::move(entry));
        }
    }
}

// Reads army numbers or types up to -1 or the end of the text. 65535, for example, would turn into
// -1 as a 16-bit entry, so it is left out and reading goes on.
void MovesReader::readNumberList(std::vector<ListEntry>& list, bool labelled)
{
    list.clear();
    while (!stopped()) {
        std::optional<int32_t> value = readNumber();
        if (!value || *value == -1)
            break;
        // A number that does not fit the entry would come out as another one, even as the -1
        // that ends the list.
        if (*value >= INT16_MIN && *value <= INT16_MAX) {
            ListEntry entry;
            entry.value = static_cast<int16_t>(*value);
            list.push_back(entry);
        }
        if (!labelled)
            skipToEndOfLine();
    }
}

// Reads the plan of the character an order brings in and hands its ownership to the order. The
// nested block takes over `labelled` from the outer one instead of detecting it again.
void MovesReader::readNestedPlan(Order& order, int character, bool labelled, bool noSpecialPlan, int depth)
{
    auto nested = std::make_unique<PhasePlan>();
    // `readPlanBlock` can return before it fills the plan, when the text ends inside the phase
    // range, so the fields get defined values first.
    nested->firstPhase = 0;
    nested->lastPhase = 0;
    for (Order& o : nested->orders) {
        o.action = 0;
        o.listKind = 0;
    }
    readPlanBlock(*nested, character, false, labelled, noSpecialPlan, depth + 1);
    if (!broken_)
        order.nestedPlan = std::move(nested);
}

// Reads one plan in file order: phase range, special plan, then the orders. If the range is
// missing, the plan is left as it was. A nested plan comes back here through `readOrder`, with
// `depth` one higher.
void MovesReader::readPlanBlock(PhasePlan& plan, int c, bool topLevel, bool& labelled, bool noSpecialPlan, int depth)
{
    // Bounds the recursion. `broken_` makes `stopped` true, so the reading loops of all outer
    // levels end too and the file counts as incomplete.
    if (depth > kMaxPlanNesting) {
        broken_ = true;
        return;
    }
    if (topLevel)
        labelled = readsLabels();
    std::optional<PhaseRange> range = readPhaseRange(labelled);
    if (!range)
        return;
    plan.firstPhase = static_cast<int8_t>(range->first);
    plan.lastPhase = static_cast<int8_t>(range->last);

    if (!noSpecialPlan) {
        skipToLabel(labelled);
        readEncounterList(plan.specialPlan, labelled, false);
    }

    // Phases outside the range, or after a cut in the text, thus end up empty and do not keep
    // orders the document held before.
    for (Order& o : plan.orders)
        o = emptyOrder();
    // A first phase of -1 means the plan has no orders. The test also keeps -1 from being used as
    // an index into `orders`.
    if (range->first >= 0) {
        readPhaseOrders(plan, *range, labelled, noSpecialPlan, depth);
        endAtLastPhase(plan, c);
    }
    skipToEndOfLine();
    skipBlank();
}

// A block whose numbers follow labels starts " AP:" (or "AP"); one without starts with a number.
bool MovesReader::readsLabels()
{
    // The caller has already taken the line's first column. The characters used up here are not
    // missed: `readPhaseRange` next moves to the ':' or, without labels, to the following line.
    int first = get();
    int second = get();
    return second == 'P' || (first == ' ' && second == 'A');
}

// The first and last phase, each kept to -1 (none) .. the last phase of a turn.
std::optional<MovesReader::PhaseRange> MovesReader::readPhaseRange(bool labelled)
{
    skipToLabel(labelled);
    std::optional<int32_t> firstPhase = readNumber();
    std::optional<int32_t> lastPhase = readNumber();
    skipToEndOfGroup(labelled);
    if (!firstPhase || !lastPhase)
        return std::nullopt;
    return PhaseRange{std::clamp<int32_t>(*firstPhase, -1, kPhaseCount - 1), std::clamp<int32_t>(*lastPhase, -1, kPhaseCount - 1)};
}

void MovesReader::readPhaseOrders(PhasePlan& plan, PhaseRange range, bool labelled, bool noSpecialPlan, int depth)
{
    for (int i = range.first; i <= range.last && !stopped(); ++i) {
        // Phases count from 0, so this is the third one. Dropping the rest of the current line
        // first keeps a ':' left on it from being taken for the label of this order.
        if (labelled && i == 2) {
            skipToEndOfLine();
            skipBlank();
        }
        std::optional<Order> o = readOrder(i, labelled, noSpecialPlan, depth);
        if (!o)
            break;
        plan.orders[i] = std::move(*o);
    }
}

// One phase's order: action, target and second parameter, then what the action carries.  None
// when the text ends before the three numbers.
std::optional<Order> MovesReader::readOrder(int phase, bool labelled, bool noSpecialPlan, int depth)
{
    skipToLabel(labelled);
    // Notes added from here on belong to this order, including those from its list and its nested
    // plan.
    const size_t badBefore = badNumbers_.size();
    std::optional<int32_t> action = readNumber("action");
    std::optional<int32_t> target = readNumber("target");
    std::optional<int32_t> param2 = readNumber("second parameter");
    skipToEndOfGroup(labelled);
    if (!action || !target || !param2)
        return std::nullopt;
    Order o = emptyOrder();
    o.action = *action;
    o.target = static_cast<int16_t>(*target);
    o.param2 = static_cast<int16_t>(*param2);
    o.listKind = LIST_NONE;
    // Runs before the order can be rejected: what it carries has to be consumed either way, or the
    // next order would be read from the middle of it.
    readOrderCarried(o, phase, labelled, noSpecialPlan, depth);
    // A kind the program does not know would reach tables with its number.
    if (o.action < 0 || o.action >= kActionKindCount)
        o = emptyOrder();
    // A field that is no number is not guessed at: the order is dropped, and the player told.
    if (badNumbers_.size() > badBefore) {
        // Notes from an order inside a nested plan already have their own phase and keep it. The
        // outer order is dropped all the same, and the nested plan with it.
        for (size_t i = badBefore; i < badNumbers_.size(); ++i)
            if (badNumbers_[i].phase < 0)
                badNumbers_[i].phase = phase;
        o = emptyOrder();
    }
    return o;
}

// The list, extra byte or nested plan that follows an order's numbers, by its action.
void MovesReader::readOrderCarried(Order& o, int phase, bool labelled, bool noSpecialPlan, int depth)
{
    switch (o.action) {
    case ACTION_SEARCH:
        readEncounterList(o.list, labelled, true);
        o.listKind = LIST_ENCOUNTER;
        break;
    case ACTION_RECRUIT:
        readNumberList(o.list, labelled);
        o.listKind = LIST_ARMY_TYPES;
        break;
    case ACTION_DISBAND:
    case ACTION_LEAVE:
    case ACTION_PICK_UP:
        readNumberList(o.list, labelled);
        o.listKind = LIST_ARMY_NUMBERS;
        // Files up to version 16 get a fixed second parameter here, whatever number was read.
        if (o.action == ACTION_LEAVE && version_ <= 16)
            o.param2 = GARRISON_COMMANDER;
        break;
    case ACTION_HIRE:
        o.listKind = LIST_ARMY_TYPES;
        // Only orders of the first four phases (0..3) are followed by a plan block; looking for
        // one after a later order would swallow the orders behind it.
        if (phase <= 3)
            readNestedPlan(o, o.target, labelled, noSpecialPlan, depth);
        break;
    case ACTION_CAST:
    case ACTION_USE:
        readSpellCarried(o, phase, labelled, noSpecialPlan, depth);
        break;
    case ACTION_ENCOUNTER:
    case ACTION_PURSUE:
        readEncounterList(o.list, labelled, false);
        o.listKind = LIST_ENCOUNTER;
        break;
    case ACTION_GIVE:
        o.extra = static_cast<uint8_t>(number());
        o.listKind = LIST_EXTRA_BYTE;
        if (!labelled)
            skipLine();
        break;
    default:
        break;
    }
}

// A spell that brings a character under the caster's orders carries his plan; Illusory Terrain
// carries the terrain.
void MovesReader::readSpellCarried(Order& o, int phase, bool labelled, bool noSpecialPlan, int depth)
{
    // The spell is worked out from the order itself, so action, target and second parameter must
    // be set before this call.
    int spell = orderSpell(doc_, o);
    if (spellHasNestedPlan(spell)) {
        o.listKind = LIST_ARMY_TYPES;
        if (phase <= 3)
            readNestedPlan(o, o.param2, labelled, noSpecialPlan, depth);
    } else if (spell == SPELL_ILLUSORY_TERRAIN) {
        o.extra = static_cast<uint8_t>(number());
        o.listKind = LIST_EXTRA_BYTE;
        skipToEndOfGroup(labelled);
    }
}

// The next new character of the early turns keeps only the phases he has in this turn; every
// other plan read runs to the end of the turn.
void MovesReader::endAtLastPhase(PhasePlan& plan, int c)
{
    if (c == doc_.characterCount && doc_.turn <= 8) {
        int newLast = newCharacterLastPhase(doc_.turn);
        plan.lastPhase = static_cast<int8_t>(newLast);
        // With a new last phase of 2, phases 3 and up are emptied. The `max` covers a negative
        // result: -1 starts at 0 and empties them all.
        for (int i = std::max(newLast + 1, 0); i < kPhaseCount; ++i)
            plan.orders[i] = emptyOrder();
    } else {
        plan.lastPhase = kPhaseCount - 1;
    }
}

// Each round starts from a number already read, with the cursor at the start of the next line. 255
// ends the section, 254 and 250 introduce blocks that are passed over, and other numbers are
// characters with a plan.
void MovesReader::readCharacters()
{
    std::optional<int32_t> n = readNumber();
    skipToEndOfLine();
    while (n && *n != 255 && !stopped()) {
        skipBlank();
        lastEncounterCode_ = -1;
        if (*n == 254) {
            int c;
            do {
                // `skipLine` takes the first column of the next line and `get` the second, so the
                // block ends at a line with 'M' in its second column.
                skipLine();
                c = get();
            } while (c != 'M' && c != kEnd);
            skipToEndOfLine();
        } else if (*n == 250) {
            for (int i = 0; i < 4; ++i)
                skipLine();
        } else {
            bool own = ownCharacter(*n);
            // The plan of a character who is not the kingdom's own is read into a throwaway,
            // because only a full read finds where the next block begins.
            PhasePlan scratch;
            PhasePlan& plan = own ? doc_.plan(*n) : scratch;
            // Version 1 and earlier put the special plan ahead of the block, and without labels.
            // It is read here, and the block and its nested plans are told not to expect one.
            bool noSpecialPlan = version_ <= 1;
            if (noSpecialPlan)
                readEncounterList(plan.specialPlan, false, false);
            bool labelled = false;
            readPlanBlock(plan, *n, true, labelled, noSpecialPlan, 0);
        }
        n = readNumber();
        skipToEndOfLine();
        // -1 stands between blocks: the lines after it are passed over and the next block's number
        // is read in its place.
        if (n && *n == -1) {
            for (int i = 0; i < 3; ++i)
                skipLine();
            skipBlank();
            n = readNumber();
            skipToEndOfLine();
        }
    }
    // Without the 255 the cursor may stand anywhere among the orders, so `read` then leaves the
    // messages alone.
    sawEndMarker_ = n && *n == 255 && !broken_;
}

// Sorts the remaining lines. Before the first usable "To:" line they are the player's comments;
// after it they belong to that message until the next "To:". It works on the text directly and not
// through `get`, which drops the CRs that the kept comments need.
void MovesReader::readMessages(MovesReadReport& report)
{
    int slot = -1;
    bool skipEmpty = false;
    std::string comments;
    std::string& kept = doc_.movesComments;
    while (pos_ < text_.size()) {
        size_t end = text_.find('\n', pos_);
        std::string_view raw = text_.substr(pos_, end == std::string_view::npos ? std::string_view::npos : end - pos_);
        // The line as the file holds it, line end included: the comments are kept byte for byte.
        std::string_view whole = text_.substr(pos_, end == std::string_view::npos ? std::string_view::npos : end + 1 - pos_);
        pos_ = end == std::string_view::npos ? text_.size() : end + 1;
        std::string line;
        line.reserve(raw.size());
        for (char ch : raw)
            if (ch != '\r')
                line += ch;
        // Every line outside a message is the player's; the blank lines before the first one
        // separate them from the orders.
        auto keep = [&] {
            if (!kept.empty() || !line.empty())
                kept.append(whole);
        };

        if (line.starts_with("To:")) {
            skipEmpty = false;
            if (line == "To: GM") {
                slot = 0;
            } else if (line == "To: All") {
                slot = 1;
            } else {
                size_t i = 3;
                while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
                    ++i;
                bool negative = i < line.size() && (line[i] == '-' || line[i] == '+') && line[i++] == '-';
                long value = 0;
                // The bound stops the value at six digits, so it cannot overflow.
                while (i < line.size() && line[i] >= '0' && line[i] <= '9' && value < 100000)
                    value = value * 10 + (line[i++] - '0');
                // Slots 0 and 1 are the moderator and everyone, so kingdoms start at 2: "To: 3"
                // gives slot 5.
                slot = static_cast<int>(negative ? -value : value) + 2;
            }
            if (slot < 0 || slot >= kKingdomSlots) {
                comments += line;
                comments += "\r\n";
                keep();
                slot = -1;
            } else {
                // The file's message replaces the one in the document; a second heading for the
                // same slot starts it over.
                doc_.kingdomMessage(slot).clear();
                textStarted_[static_cast<size_t>(slot)] = false;
            }
        } else if (line.starts_with("From:")) {
            if (slot >= 0) {
                skipEmpty = true;
            } else {
                comments += line;
                comments += "\r\n";
                keep();
            }
        } else {
            if (slot >= 0) {
                // One blank line directly after "From:" is a separator and is dropped; later ones
                // are text. "From: 1", blank, "Hello", blank, "Bye" gives "Hello", an empty line
                // and "Bye".
                if (!line.empty() || !skipEmpty) {
                    std::string& text = doc_.kingdomMessage(slot);
                    if (textStarted_[static_cast<size_t>(slot)])
                        text += "\r\n";
                    text += line;
                    textStarted_[static_cast<size_t>(slot)] = true;
                }
            } else {
                keep();
                if (!line.empty()) {
                    comments += line;
                    comments += "\r\n";
                    ++report.commentLines;
                }
            }
            skipEmpty = false;
        }
    }
    if (report.commentLines > 0)
        doc_.ui().messageWindow(kAdditionalCommentsTitle, comments);
}

// Reads the parts in file order. Last turn's file changes neither the kept comments nor the
// messages.
MovesReadReport MovesReader::read()
{
    MovesReadReport report;
    kingdom_ = doc_.kingNumber;
    if (!previousTurn_)
        doc_.movesComments.clear();
    readHeader();
    if (!stopped())
        readCharacters();
    report.complete = sawEndMarker_;
    if (report.complete && !previousTurn_)
        readMessages(report);
    // Done last, because a note gets its phase only after its order has been read. Phases are
    // shown counting from 1.
    for (const BadNumber& b : badNumbers_) {
        std::string text = format("line %d: the %s '%s' is not a number", b.line, b.field, b.text.c_str());
        if (b.phase >= 0)
            appendFormat(text, "; the order of phase %d was not read", b.phase + 1);
        report.numberProblems.push_back(std::move(text));
    }
    return report;
}

}  // namespace

MovesReadReport readMovesText(GameDocument& doc, std::string_view text, MovesReadMode mode, std::string_view fileName)
{
    MovesReader reader(doc, text, mode);
    MovesReadReport report = reader.read();
    // Runs for an incomplete file too, since the plans read before the break are kept in the
    // document.
    recomputeStartPositions(doc);
    if (!report.numberProblems.empty()) {
        std::string said = format("The moves file '%s' holds fields that are not numbers:", filePathText(fileName).c_str());
        for (const std::string& problem : report.numberProblems)
            said += "\r\n" + problem + ".";
        doc.ui().messageBox(said, kDefaultCaption, MessageIcon::None, MessageButtons::Ok);
    }
    if (!report.complete)
        doc.ui().messageBox(format("The moves file '%s' ends before its orders are complete; it may have been "
                                   "cut short or damaged.\r\nThe orders read up to that point have been kept.",
                                   filePathText(fileName).c_str()),
                            kDefaultCaption, MessageIcon::None, MessageButtons::Ok);
    return report;
}

bool readMovesFile(GameDocument& doc, std::string_view text, MovesReadMode mode, std::string_view fileName)
{
    readMovesText(doc, text, mode, fileName);
    return true;
}

bool reloadSavedOrders(GameDocument& doc, const std::string& turnFilePath)
{
    DirectoryListings listings;
    return reloadSavedOrders(doc, turnFilePath, listings);
}

// Looks for this turn's file, then last turn's: for a turn file "xk12t5.k3" that is QV12T5.K3,
// then QV12T4.K3. An unreadable file returns false before any order in the document has been
// touched.
bool reloadSavedOrders(GameDocument& doc, const std::string& turnFilePath, DirectoryListings& listings)
{
    MovesFileName current = movesFileName(turnFilePath);
    std::optional<std::string> path = listings.find(current.directory, current.fileName());
    MovesReadMode mode = MovesReadMode::CurrentTurn;
    if (!path) {
        std::optional<MovesFileName> previous = previousMovesFileName(turnFilePath);
        if (previous)
            path = listings.find(previous->directory, previous->fileName());
        if (!path)
            return true;
        mode = MovesReadMode::PreviousTurn;
    }
    // A moves file is text of the same order of size as its turn file.
    FileRead file = readRegularFile(*path, kTurnFileSizeLimit);
    std::optional<std::string> bytes;
    if (file)
        bytes = std::move(file.bytes);
    if (!bytes) {
        doc.ui().messageBox(format("Sorry cannot open the file '%s'", filePathText(*path).c_str()), kDefaultCaption,
                            MessageIcon::None, MessageButtons::Ok);
        return false;
    }
    bool ok = readMovesFile(doc, *bytes, mode, *path);
    // Must follow the read: it clears the plans just loaded down to what carries over, so last
    // turn's orders are not given again.
    if (mode == MovesReadMode::PreviousTurn)
        applyCarryOver(doc);
    return ok;
}

}  // namespace marl
