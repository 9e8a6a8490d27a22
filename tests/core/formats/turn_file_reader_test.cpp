/*
 * Each test builds a turn-file description in memory, lets the writer turn it into bytes, reads
 * those bytes into a fresh document and then compares the document's fields and the messages the
 * reader raised. Nearly all of them start from one small turn and change just the fields under
 * test, so the expected values depend on the data built there. The cases cover the body of the
 * file, the layouts of the format versions, the optional trailer, files cut short, and numbers or
 * texts that exceed their tables. Many checks look at data placed after the interesting record,
 * because a wrong record length shows up only in what is read next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <string>

#include "core/formats/TurnFileReader.h"
#include "core/model/GameDocument.h"
#include "core/support/Format.h"
#include "core/support/UserInterface.h"
#include "tests/support/TurnFileWriter.h"

using marl::GameDocument;
using marl::kHeaderSize;
using marl::MessageButtons;
using marl::MessageIcon;
using marl::RecordingUserInterface;
using namespace marl::testing;

namespace {

// The bytes come from memory, so this path serves as a label: it returns as the caption of the
// premature-end message and inside the text that refuses a file shorter than the header.
const std::string kPath = "/games/twelve/XK12T5.K3";
const char* const kPrematureEnd =
    "Problem Reading XK File\r\nPremature End Of File encountered\r\nSome information may be missing";

// Keeps the recording interface and the document together. The interface must stay declared before
// the document: members are built in declaration order and destroyed in reverse, and the document
// reports its messages through that interface.
struct Opened {
    RecordingUserInterface ui;
    std::unique_ptr<GameDocument> doc = std::make_unique<GameDocument>(ui);
    bool ok = false;

    // Requires exactly one message, so a premature end that is reported twice, or together with
    // some other complaint, fails as well. Caption, icon and button are part of the match.
    bool saidPrematureEnd() const
    {
        return ui.messages.size() == 1 && ui.messages[0].text == kPrematureEnd &&
               ui.messages[0].caption == kPath && ui.messages[0].icon == MessageIcon::Exclamation &&
               ui.messages[0].buttons == MessageButtons::Ok;
    }
};

// Returns the pair on the heap so that the interface keeps its address for as long as the document
// refers to it. Nothing is asserted here; each test judges the result and the messages itself.
std::unique_ptr<Opened> open(const std::vector<uint8_t>& bytes)
{
    auto o = std::make_unique<Opened>();
    o->ok = marl::readTurnFile(*o->doc, bytes, kPath);
    return o;
}

// Shortcut for tests that need no access to the raw bytes. Tests that cut or extend the file call
// the writer themselves and use the other overload.
std::unique_ptr<Opened> open(const TurnFileDescription& desc) { return open(writeTurnFile(desc)); }

// A small but complete turn of kingdom 2 in a game of 5 kingdoms.
TurnFileDescription smallTurn()
{
    TurnFileDescription s;
    s.kingNumber = 2;
    s.kingdomCount = 5;
    // The position in this list is the character number: the king, number 2, is Cora and the hero,
    // number 6, is Gorm.
    s.characterNames = {"Aldric", "Brann", "Cora", "Dunmor", "Elspeth", "Fenwick", "Gorm"};
    CharacterRecord king;
    king.number = 2;
    king.kingdom = 2;
    // The points add up to 3 + 1 + 2 = 6, one below the seven at which a king stops being weak.
    // Changing them alters the outcome of the weak-king tests.
    king.skills = {3, 1, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    king.x = 4;
    king.y = 5;
    // Actions, targets and params are parallel columns. Order 0 is action 0 with target 405 and
    // param 300, order 1 is action 3 with target 1 and param 7.
    king.actions = {0, 3, 19, 19, 19};
    king.targets = {405, 1, 0, 0, 0};
    // 300 does not fit in one byte, which is why the version test replaces it by 200 for formats
    // below 4.
    king.params = {300, 7, 0, 0, 0};
    king.firstPhase = 1;
    king.lastPhase = 5;
    CharacterRecord hero;
    hero.number = 6;
    hero.kingdom = 2;
    hero.x = 4;
    hero.y = 6;
    s.characters = {king, hero};
    // Character 3 is given by number and place alone, so its kingdom stays at the unknown value
    // 255 after reading.
    s.locatedCharacters = {{3, 7, 7}};
    // Indexed by character number: the 4 belongs to king 2. Characters without a status read from
    // the file show 7, so the 4 is what proves the section was read.
    s.statuses = {7, 7, 4, 7, 7, 7, 3};
    s.titles = {"King", "Queen", "Duke"};
    s.secondNames = {"the Bold", "", "of Arden"};
    // The three provinces cover three owner cases: the reader's own kingdom, a stated owner 0, and
    // no stated owner, which must come out as 254 and not as 0.
    s.provinces = {{.x = 4, .y = 5, .name = "Arden", .terrain = 1, .owner = 2, .tax = 23, .armyTypes = {3, 4}},
                   {.x = 4, .y = 6, .name = "Mare Nostrum", .terrain = 5, .owner = 0},
                   {.x = 7, .y = 7, .name = "Wastes", .terrain = 2}};
    // Written with 9 before 1, so the expected list {1, 9} shows that the reader delivers present
    // features in ascending order.
    s.features = {{.number = 9, .x = 4, .y = 5, .kind = 3}, {.number = 1, .x = 7, .y = 7}};
    // The wand is held by king 2 and therefore counts as held. The banner has holder 254, which is
    // nobody of this kingdom, and must stay out of that list.
    s.items = {{.number = 4, .kind = 72, .charges = 3, .holder = 2, .name = "Wand of Frost"},
               {.number = 1, .kind = 0, .holder = 254, .name = "Banner"}};
    s.armies.resize(3);
    s.armies[0] = {.race = 1, .type = 2, .experience = 3, .firstStatus = 1, .x = 4, .y = 5, .leader = 2, .status = 1};
    // No place is given, and the reader then keeps only part of the record: the status 1 arrives,
    // while the experience 4 set here is expected to read as 0.
    s.armies[1] = {.race = 2, .type = 5, .experience = 4, .firstStatus = 1};
    s.armies[2] = {.race = 3, .type = 6, .experience = 1, .firstStatus = 0, .x = 7, .y = 7, .leader = 3, .status = 2};
    s.discoveries = {{3, "Iron Working"}};
    // Indexed by kingdom, so kingdom 3 has relation 4.
    s.ownKingdom.relations = {1, 2, 0, 4, 5};
    s.ownKingdom.vote = 3;
    s.ownKingdom.movesWord0 = -5;
    // 40000 - 65536 is -25536, which has the same 16 bits as 40000. The document must show 40000,
    // so this word is taken as unsigned, while the -5 in the word before it keeps its sign.
    s.ownKingdom.movesWord1 = 40000 - 65536;
    s.ownKingdom.movesWord2 = 9;
    // Both masks are non-zero in the file although the document is expected to hold 0 for them, so
    // a reader that copied them would be noticed.
    s.ownKingdom.treatMask = 0xFFFF;
    s.ownKingdom.breakMask = 0x1234;
    return s;
}

TEST(TurnFileReader, ReadsEverySectionOfASmallTurn)
{
    auto o = open(smallTurn());
    ASSERT_TRUE(o->ok);
    EXPECT_TRUE(o->ui.messages.empty());
    const GameDocument& d = *o->doc;
    EXPECT_EQ(d.kingNumber, 2);
    EXPECT_EQ(d.kingdomCount, 5);
    EXPECT_EQ(d.maxCharacters, 250);
    EXPECT_EQ(d.provinceRadix, 30);
    EXPECT_EQ(d.characters[6].name, "Gorm");
    EXPECT_EQ(d.characters[2].skills[0], 3);
    EXPECT_EQ(d.characters[2].x, 4);
    EXPECT_EQ(d.characters[1].kingdom, 255);  // a king not reported
    // Character 8 occurs in no record of this turn and holds 254, a different value from the 255
    // of the unreported king above.
    EXPECT_EQ(d.characters[8].kingdom, 254);
    EXPECT_EQ(d.characters[3].x, 7);          // located foreign character
    EXPECT_EQ(d.characters[3].kingdom, 255);
    EXPECT_EQ(d.characters[2].status, 4);
    EXPECT_EQ(d.orderTable[2].firstPhase, 1);
    EXPECT_EQ(d.orderTable[2].orders[1].action, 3);
    // The parallel columns of the file become one entry per order here, with the params column
    // landing in param2.
    EXPECT_EQ(d.orderTable[2].orders[0].target, 405);
    EXPECT_EQ(d.orderTable[2].orders[0].param2, 300);
    EXPECT_EQ(d.kingdoms[2].title, "Duke");
    EXPECT_EQ(d.kingdoms[2].secondName, "of Arden");

    const marl::Province& own = d.province(4, 5);
    EXPECT_EQ(own.name, "Arden");
    EXPECT_EQ(own.owner, 2);
    EXPECT_EQ(own.tax, 23);
    EXPECT_EQ(own.armyTypes[1], 4);
    EXPECT_EQ(d.province(4, 6).owner, 0);     // marker 255 and an owner byte
    EXPECT_EQ(d.province(7, 7).owner, 254);   // any other marker: owner unknown
    EXPECT_EQ(d.province(7, 7).terrain, 2);
    EXPECT_EQ(d.province(9, 9).name, "?Province?");

    EXPECT_EQ(d.presentFeatures, (std::vector<uint8_t>{1, 9}));
    EXPECT_EQ(d.features[9].kind, 3);
    EXPECT_EQ(d.items[4].charges, 3);
    EXPECT_EQ(d.items[4].holder, 2);
    EXPECT_EQ(d.heldItems, (std::vector<uint8_t>{4}));
    EXPECT_EQ(d.treasureNames[72], "Wand of Frost");
    EXPECT_EQ(d.treasureNames[5], "?Treasure?");

    EXPECT_EQ(d.armies[1].status, 1);         // reported without a location
    EXPECT_EQ(d.armies[1].leader, 254);
    EXPECT_EQ(d.armies[1].experience, 0);
    EXPECT_EQ(d.armies[0].movement, 2);
    // Army 1 belongs to neither group: without a location it is not listed, although its status
    // was read.
    EXPECT_EQ(d.visibleArmies, (std::vector<int16_t>{0, 2}));  // own leader; mercenary abroad

    EXPECT_EQ(d.discoveries[3].name, "Iron Working");
    // Knowledge is a bit set by kingdom: king 2 sets bit 2, which is the value 4.
    EXPECT_EQ(d.discoveries[3].knownBy, 1u << 2);
    EXPECT_EQ(d.discoveries[4].name, "?Discovery?");
    EXPECT_EQ(d.kingdoms[3].relation, 4);
    EXPECT_EQ(d.kingdoms[2].vote, 3);
    EXPECT_EQ(d.kingdoms[2].movesWord0, -5);
    EXPECT_EQ(d.kingdoms[2].movesWord1, 40000);
    EXPECT_EQ(d.kingdoms[2].movesWord2, 9);
    EXPECT_EQ(d.kingdoms[2].treatMask, 0u);
    EXPECT_EQ(d.kingdoms[2].breakMask, 0u);

    EXPECT_EQ(d.ownCharacters, (std::vector<uint8_t>{2, 6}));
    EXPECT_TRUE(d.kingIsWeak);  // 6 points of skill
    // A complete file without trailer: records allocated, none with heraldry.
    ASSERT_EQ(d.kingdomHeraldry.size(), 5u);
    EXPECT_FALSE(marl::recordHasHeraldry(d.kingdomHeraldry[0]));
    EXPECT_EQ(d.heraldryImages.size(), 5u);
}

// Pins the threshold from both sides: the base 6 points plus 0 give a weak king, plus 1 give 7 and
// a king who is not. Using the last of the fifteen skills also shows that the sum runs to the end
// of the array.
TEST(TurnFileReader, KingIsWeakBelowSevenPointsOfBaseSkill)
{
    for (uint8_t last : {uint8_t{0}, uint8_t{1}}) {
        TurnFileDescription s = smallTurn();
        s.characters[0].skills[14] = last;  // 6 or 7 points in all
        auto o = open(s);
        EXPECT_EQ(o->doc->kingIsWeak, last == 0);
    }
}

// The values are all different, so a swapped or shifted field cannot pass unnoticed. They must
// survive reading unchanged.
TEST(TurnFileReader, KeepsTheOpaqueValuesOfHeaderCharactersAndOwnKingdom)
{
    TurnFileDescription s = smallTurn();
    s.headerBytes[4] = 0x77;
    s.headerBytes[5] = 0x12;
    s.characters[0].opaque = 9;
    s.characters[0].opaqueBytesA = {1, 2};
    // -1 and 300 together show signed values wider than a byte.
    s.characters[0].opaqueWords = {-1, 300, 7};
    s.characters[0].opaqueBytesB = {3, 4, 5};
    s.ownKingdomWord = 1234;
    s.ownKingdom.opaqueBytes = {8, 9};
    s.ownKingdom.opaqueLong = 0x01020304;
    // The pay block is indexed by character number, so this is the pay of the hero, number 6.
    s.payBlock[6] = 45;
    auto o = open(s);
    const GameDocument& d = *o->doc;
    EXPECT_EQ(d.headerBytes[4], 0x77);
    EXPECT_EQ(d.headerBytes[5], 0x12);
    // Three separate pieces of the file are joined in file order: the single value 9, then the
    // pair {1, 2}, then the triple {3, 4, 5}. The words lie between them in the description but
    // are kept in an array of their own.
    EXPECT_EQ(d.characters[2].opaqueBytes, (std::array<uint8_t, 6>{9, 1, 2, 3, 4, 5}));
    EXPECT_EQ(d.characters[2].opaqueWords, (std::array<int16_t, 3>{-1, 300, 7}));
    // Character 5 has no record, so its opaque bytes keep the reset value 255.
    EXPECT_EQ(d.characters[5].opaqueBytes[0], 255);
    EXPECT_EQ(d.characters[6].pay, 45);
    EXPECT_EQ(d.kingdoms[2].opaqueWord, 1234);
    EXPECT_EQ(d.kingdoms[2].opaqueBytes, (std::array<uint8_t, 2>{8, 9}));
    EXPECT_EQ(d.kingdoms[2].opaqueLong, 0x01020304);
}

// Every format version, with old and new file revisions, read back.
struct VersionCase {
    int16_t formatVersion;
    int16_t fileRevision;
    // In the cases below, formats from 4 on allow 250 characters with variant 0 and 175 with
    // variant 10; format 3 allows 100.
    int16_t variant;
    int maxCharacters;
    int provinceRadix;
    int noKingdom;
};

class VersionTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionTest, ReadsItsOwnLayout)
{
    const VersionCase& v = GetParam();
    TurnFileDescription s = smallTurn();
    s.formatVersion = v.formatVersion;
    s.fileRevision = v.fileRevision;
    s.variant = v.variant;
    s.largeWorld = v.formatVersion >= 4;
    // The old format has a smaller map and narrower fields. Row 8 is the last one its tax columns
    // of nine bytes can hold, so the region must end there.
    if (v.formatVersion < 4) {
        s.xLast = 17;
        s.yLast = 8;
        s.characters[0].params = {200, 7, 0, 0, 0};
    }
    s.titles.resize(12);
    // Slot 11 is the last of the twelve that old files have, so it shows that the title and gender
    // blocks are read to their end in every version.
    s.titles[11] = "Margrave";
    s.genderCodes.assign(12, 'M');
    s.genderCodes[11] = 'F';
    s.setTax(3, 2, 11);
    s.setTax(5, 8, 13);
    s.setTax(0, 1, 6);
    // 0x4321 fits in 16 bits and 0x7654321 does not, so the newer formats must deliver the upper
    // part as well.
    s.ownKingdom.opaqueLong = v.formatVersion < 4 ? 0x4321 : 0x7654321;
    // Item number 254 is an ordinary number in old revisions (and then out of the table).
    if (v.fileRevision < 13)
        s.items.push_back({.number = 254, .kind = 12, .holder = 2, .name = "Old Relic"});
    // Placed last on purpose: in the old revisions it arrives intact only if the record of item
    // 254 before it was consumed at its full length. Its holder 6 is the own hero, so it also
    // joins the held items.
    s.items.push_back({.number = 7, .kind = 80, .charges = 2, .holder = 6, .name = "Staff"});
    auto o = open(s);
    ASSERT_TRUE(o->ok);
    EXPECT_TRUE(o->ui.messages.empty());
    const GameDocument& d = *o->doc;
    EXPECT_EQ(d.maxCharacters, v.maxCharacters);
    EXPECT_EQ(d.provinceRadix, v.provinceRadix);
    EXPECT_EQ(d.noKingdom, v.noKingdom);
    EXPECT_EQ(d.orderTable[2].orders[0].param2, v.formatVersion < 4 ? 200 : 300);
    EXPECT_EQ(d.kingdoms[11].title, "Margrave");
    EXPECT_EQ(d.kingdoms[11].genderCode, 'F');
    EXPECT_EQ(d.province(3, 2).tax, 11);
    EXPECT_EQ(d.province(5, 8).tax, 13);
    EXPECT_EQ(d.province(0, 1).tax, 6);
    EXPECT_EQ(d.kingdoms[2].opaqueLong, v.formatVersion < 4 ? 0x4321 : 0x7654321);
    EXPECT_EQ(d.kingdoms[2].movesWord2, 9);  // the block after the opaque field is in step
    EXPECT_EQ(d.items[7].kind, 80);
    EXPECT_EQ(d.items[7].charges, 2);
    EXPECT_EQ(d.treasureNames[80], "Staff");
    EXPECT_EQ(d.treasureNames[12], "?Treasure?");  // item 254 is dropped whole
    // Item 254 has the own king as holder, yet it must not appear here, since it has no place in
    // the item table.
    EXPECT_EQ(d.heldItems, (std::vector<uint8_t>{4, 7}));
    EXPECT_EQ(d.discoveries[3].name, "Iron Working");
}

// Each format from 3 to 6 occurs, and revisions 12 and 13 or later lie on both sides of the point
// where item number 254 changes its meaning.
INSTANTIATE_TEST_SUITE_P(AllVersions, VersionTest,
                         ::testing::Values(VersionCase{3, 12, 0, 100, 10, 15}, VersionCase{3, 13, 0, 100, 10, 15},
                                           VersionCase{4, 12, 0, 250, 20, 255}, VersionCase{4, 14, 10, 175, 20, 255},
                                           VersionCase{5, 12, 0, 250, 30, 255}, VersionCase{6, 13, 10, 175, 30, 255}));

TEST(TurnFileReader, OldVersionsHaveTwelveKingdomSlots)
{
    // Thirteen titles written for an old file would put the rest out of step; the writer writes
    // twelve, so the second names must arrive whole.
    TurnFileDescription s = smallTurn();
    s.formatVersion = 3;
    s.xLast = 17;
    s.yLast = 8;
    s.secondNames.resize(12);
    // Slot 11 is the last one in the file, so the text is whole only if exactly twelve slots were
    // read for each block before it.
    s.secondNames[11] = "the Last";
    auto o = open(s);
    EXPECT_EQ(o->doc->kingdoms[11].secondName, "the Last");
    // The document has a slot 12 that the old file does not fill. A reader taking thirteen names
    // would put bytes of the next section here.
    EXPECT_TRUE(o->doc->kingdoms[12].secondName.empty());
}

// The value of province (x, y) sits at 9 * x + y, so (5, 8) is byte 53. Only column 0 and the
// columns of the region, here 4 to 6, are carried over into the provinces.
TEST(TurnFileReader, OldTaxBlockHasNineBytesPerColumn)
{
    TurnFileDescription s = smallTurn();
    s.formatVersion = 3;
    s.xFirst = 4;
    s.xLast = 6;
    s.yLast = 8;
    s.taxBlock[9 * 0 + 3] = 40;   // column 0 is always expanded
    s.taxBlock[9 * 5 + 8] = 200;  // a signed byte
    s.taxBlock[9 * 2 + 1] = 17;   // column 2 lies outside the region
    auto o = open(s);
    EXPECT_EQ(o->doc->province(0, 3).tax, 40);
    // 200 read as a signed byte is -56.
    EXPECT_EQ(o->doc->province(5, 8).tax, static_cast<int8_t>(200));
    EXPECT_EQ(o->doc->province(2, 1).tax, 0);
}

// Covers the two halves of army handling: the walk over the records, in which number 255 has no
// record at all, and the choice and order of the visible list built from them.
TEST(TurnFileReader, ArmiesSkipNumber255AndAreListedAndSorted)
{
    TurnFileDescription s = smallTurn();
    s.armies.assign(300, ArmyRecord{});
    // Race is the same for all of these, so the armies differ just in what decides listing and
    // order: place, leader, status and type.
    auto located = [](uint8_t x, uint8_t y, uint8_t leader, uint8_t status, uint8_t type) {
        return ArmyRecord{.race = 1, .type = type, .x = x, .y = y, .leader = leader, .status = status};
    };
    s.armies[10] = located(4, 5, 254, 1, 3);  // garrison of an own province
    s.armies[11] = located(4, 5, 2, 2, 1);    // own king's mercenaries
    s.armies[12] = located(4, 5, 2, 3, 9);    // own king's skeletal army: before the mercenaries
    s.armies[13] = located(4, 5, 2, 0, 1);    // status 0: never listed
    s.armies[14] = located(7, 7, 3, 1, 1);    // foreign army abroad: not listed
    s.armies[15] = located(7, 7, 3, 2, 1);    // mercenary abroad: listed
    s.armies[16] = located(1, 1, 6, 1, 1);    // own hero's army, first by place
    s.armies[255] = located(1, 1, 6, 1, 1);   // never written
    s.armies[299] = located(4, 5, 254, 1, 2); // the last record is in step
    auto o = open(s);
    ASSERT_TRUE(o->ui.messages.empty());
    const GameDocument& d = *o->doc;
    // Place comes first: (1,1) gives 16, then (4,5), then (7,7) with 15. Within (4,5) leader 2
    // precedes 254. For leader 2 the skeletal army 12 wins over the mercenaries 11 in spite of its
    // higher type 9, and for leader 254 type 2 of army 299 comes before type 3 of army 10.
    EXPECT_EQ(d.visibleArmies, (std::vector<int16_t>{16, 12, 11, 299, 10, 15}));
    // Army 299 lies beyond the gap, so a reader that consumed a record for 255 would be one record
    // off here.
    EXPECT_EQ(d.armies[299].type, 2);
    EXPECT_EQ(d.armies[255].status, 7);  // reset, never read
    EXPECT_EQ(d.armies[255].x, 255);
}

TEST(TurnFileReader, EndMarkerOtherThan16001IsReportedAndReadingGoesOn)
{
    TurnFileDescription s = smallTurn();
    s.endMarker = 15999;
    HeraldryEntry e;
    e.kingdom = 1;
    // One byte of the record is set, with neither motto nor colour, and that is enough for the
    // record to count as heraldry.
    e.record[121] = 3;
    s.trailer.heraldry = {e};
    auto o = open(s);
    EXPECT_TRUE(o->ok);
    ASSERT_EQ(o->ui.messages.size(), 1u);
    EXPECT_EQ(o->ui.messages[0].text, "Grr != 15999");
    EXPECT_EQ(o->ui.messages[0].caption, "Marl");
    EXPECT_EQ(o->ui.messages[0].icon, MessageIcon::None);
    // The wrong marker is a notice and not an end: the trailer behind it must still be read.
    EXPECT_TRUE(marl::recordHasHeraldry(o->doc->kingdomHeraldry[1]));
}

struct DateCase {
    int16_t year;
    bool accepted;
};

class DateTest : public ::testing::TestWithParam<DateCase> {};

// The due year decides whether the contents make sense at all. Both limits are accepted, and a
// refusal happens before any name is read.
TEST_P(DateTest, YearsOutside1989To2089MeanAnEncodedFile)
{
    TurnFileDescription s = smallTurn();
    s.dueYear = GetParam().year;
    auto o = open(s);
    EXPECT_EQ(o->ok, GetParam().accepted);
    if (GetParam().accepted) {
        EXPECT_TRUE(o->ui.messages.empty());
        EXPECT_EQ(o->doc->characters[6].name, "Gorm");
    } else {
        ASSERT_EQ(o->ui.messages.size(), 1u);
        EXPECT_EQ(o->ui.messages[0].text, "The data file appears to still be encoded");
        EXPECT_EQ(o->ui.messages[0].caption, "Marl");
        EXPECT_EQ(o->ui.messages[0].buttons, MessageButtons::Ok);
        EXPECT_EQ(o->ui.messages[0].icon, MessageIcon::None);
        EXPECT_TRUE(o->doc->characters[6].name.empty());  // nothing else read
        // An accepted turn has one image slot per kingdom, so an empty vector shows that the
        // reader left before that allocation.
        EXPECT_TRUE(o->doc->heraldryImages.empty());
    }
}

// Each limit is paired with its neighbour just outside, and -3000 stands for years that are
// negative as a signed 16-bit number.
INSTANTIATE_TEST_SUITE_P(Limits, DateTest,
                         ::testing::Values(DateCase{1988, false}, DateCase{1989, true}, DateCase{2089, true},
                                           DateCase{2090, false}, DateCase{-3000, false}));

// ---- trailer ----------------------------------------------------------------------------------

HeraldryEntry heraldry(int kingdom, uint8_t colour, const std::string& motto)
{
    // Sets the bytes the tests read back: 0, 120 and 125, the last holding the colour. The motto
    // text begins at byte 129 of the stored record.
    HeraldryEntry e;
    e.kingdom = kingdom;
    e.record[0] = 0xAA;
    e.record[120] = 1;
    e.record[125] = colour;
    e.setMotto(motto);
    return e;
}

// The region of 3 by 3 provinces has its first corner (3, 4) and its last corner (5, 6) filled, so
// both ends of the block are checked.
TEST(TurnFileTrailer, ArmyTypesAndKingdomListWithoutFurtherSections)
{
    TurnFileDescription s = smallTurn();
    s.xFirst = 3;
    s.xLast = 5;
    s.yFirst = 4;
    s.yLast = 6;
    // Province (4, 5) lies inside the region but is not named here. Its types {3, 4} from the
    // province record must give way to {15, 15}.
    s.trailer.armyTypes = {{3, 4, {1, 2}}, {5, 6, {7, 8}}};
    // Character 40 has no record of its own, so the trailer alone gives it a kingdom. The hero's
    // change to kingdom 4 must be applied before the own characters are collected.
    s.trailer.characterKingdoms = {{6, 4}, {40, 1}};
    auto o = open(s);
    EXPECT_TRUE(o->ui.messages.empty());
    const GameDocument& d = *o->doc;
    EXPECT_EQ(d.province(3, 4).armyTypes, (std::array<int32_t, 2>{1, 2}));
    EXPECT_EQ(d.province(5, 6).armyTypes, (std::array<int32_t, 2>{7, 8}));
    EXPECT_EQ(d.province(4, 5).armyTypes, (std::array<int32_t, 2>{15, 15}));  // trailer overrides
    EXPECT_EQ(d.characters[6].kingdom, 4);
    EXPECT_EQ(d.characters[40].kingdom, 1);
    EXPECT_EQ(d.ownCharacters, (std::vector<uint8_t>{2}));  // the hero now serves kingdom 4
    ASSERT_EQ(d.kingdomHeraldry.size(), 5u);
}

TEST(TurnFileTrailer, SecondMarkerIsReadWhenTheFirstIsNot16004)
{
    TurnFileDescription s = smallTurn();
    s.trailer.present = true;
    s.trailer.firstMarker = 12345;
    std::array<std::array<uint8_t, 6>, 15> grants{};
    // The last row is filled and its last byte checked, so the whole block of 15 by 6 bytes must
    // have been read in step.
    grants[14] = {84, 85, 86, 87, 88, 89};
    s.trailer.abilityGrants = grants;
    auto o = open(s);
    EXPECT_TRUE(o->ui.messages.empty());
    EXPECT_EQ(o->doc->abilityGrants[14][5], 89);
}

TEST(TurnFileTrailer, AllSectionsInOrder)
{
    TurnFileDescription s = smallTurn();
    s.trailer.kingdomList = true;
    std::array<std::array<uint8_t, 6>, 15> grants{};
    grants[0][0] = 5;
    s.trailer.abilityGrants = grants;
    std::array<uint8_t, 450> islands{};
    islands.fill(6);
    // The terrains are stored by column with 15 rows each: 4 * 15 + 6 is 66, the cell of province
    // (4, 6).
    islands[4 * 15 + 6] = 2;
    s.trailer.islandTerrains = islands;
    // Kingdom 4 is written before kingdom 0: each entry carries its own number, and the record
    // must be stored by that number and not by its position.
    s.trailer.heraldry = {heraldry(4, 9, "Ever Onward"), heraldry(0, 3, std::string(70, 'm'))};
    auto o = open(s);
    EXPECT_TRUE(o->ui.messages.empty());
    const GameDocument& d = *o->doc;
    EXPECT_EQ(d.abilityGrants[0][0], 5);
    EXPECT_EQ(d.province(4, 6).islandTerrain, 2);
    EXPECT_EQ(d.province(4, 6).name, "Mare Nostrum");
    EXPECT_EQ(d.provinceName(4, 6), "Mare Nostrum");  // an island is not a sea
    EXPECT_EQ(d.province(0, 0).islandTerrain, 6);
    ASSERT_EQ(d.kingdomHeraldry.size(), 5u);
    const marl::HeraldryRecord& r = d.kingdomHeraldry[4];
    EXPECT_EQ(r[0], 0xAA);
    EXPECT_EQ(r[120], 1);
    EXPECT_EQ(r[125], 9);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r[129])), "Ever Onward");
    // A motto whose length byte claims more than the slot holds keeps 60 characters.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&d.kingdomHeraldry[0][129])), std::string(60, 'm'));
    EXPECT_FALSE(marl::recordHasHeraldry(d.kingdomHeraldry[1]));
}

// Each optional section may follow the second marker directly; what is absent keeps its default.
TEST(TurnFileTrailer, EachSectionMayStandAlone)
{
    struct Case {
        bool grants, islands, heraldry;
    };
    // The combinations include gaps, such as grants followed directly by heraldry, where the
    // reader must skip the absent middle section without losing the next one.
    for (Case c : {Case{true, false, false}, Case{false, true, false}, Case{false, false, true},
                   Case{false, true, true}, Case{true, false, true}}) {
        // A failing case is named by its three flags run together, for example truefalsetrue.
        SCOPED_TRACE(::testing::Message() << c.grants << c.islands << c.heraldry);
        TurnFileDescription s = smallTurn();
        s.trailer.present = true;
        std::array<std::array<uint8_t, 6>, 15> grants{};
        grants[3][2] = 20;
        if (c.grants)
            s.trailer.abilityGrants = grants;
        std::array<uint8_t, 450> islands{};
        // 4 differs from the default 6, so a section that was not read can be told from one that
        // was.
        islands.fill(4);
        if (c.islands)
            s.trailer.islandTerrains = islands;
        if (c.heraldry)
            s.trailer.heraldry = {heraldry(3, 7, "Alone")};
        auto o = open(s);
        EXPECT_TRUE(o->ui.messages.empty());
        const GameDocument& d = *o->doc;
        EXPECT_EQ(d.abilityGrants[3][2], c.grants ? 20 : 0);
        EXPECT_EQ(d.province(9, 9).islandTerrain, c.islands ? 4 : 6);
        EXPECT_EQ(marl::recordHasHeraldry(d.kingdomHeraldry[3]), c.heraldry);
    }
}

TEST(TurnFileTrailer, HeraldryStopsAtAKingdomNotBelowTheCount)
{
    TurnFileDescription s = smallTurn();
    // With 5 kingdoms, number 5 ends the list. The valid entry for kingdom 2 behind it must
    // therefore stay unread.
    s.trailer.heraldry = {heraldry(1, 4, "One"), heraldry(5, 4, "stop"), heraldry(2, 4, "Two")};
    std::vector<uint8_t> bytes = writeTurnFile(s);
    bytes.resize(bytes.size() + 7, 0xEE);  // whatever follows is ignored
    auto o = open(bytes);
    EXPECT_TRUE(o->ok);
    EXPECT_TRUE(o->ui.messages.empty());
    EXPECT_TRUE(marl::recordHasHeraldry(o->doc->kingdomHeraldry[1]));
    EXPECT_FALSE(marl::recordHasHeraldry(o->doc->kingdomHeraldry[2]));
}

// A full-size turn: 33 kingdoms and names up to character 249 exercise the upper ends of the
// tables that the small turn leaves empty.
TEST(TurnFileTrailer, RealisticTurnReadsCompletely)
{
    TurnFileDescription s = realisticTurnFile();
    auto o = open(s);
    ASSERT_TRUE(o->ok);
    EXPECT_TRUE(o->ui.messages.empty());
    const GameDocument& d = *o->doc;
    EXPECT_EQ(d.kingdomCount, 33);
    EXPECT_EQ(d.kingdomHeraldry.size(), 33u);
    for (int k = 0; k < 33; ++k)
        EXPECT_TRUE(marl::recordHasHeraldry(d.heraldryRecord(k))) << k;
    EXPECT_EQ(d.characters[249].name, s.characterNames[249]);
    EXPECT_EQ(d.abilityGrants, *s.trailer.abilityGrants);
    EXPECT_GT(d.visibleArmies.size(), 10u);
    EXPECT_GE(d.ownCharacters.size(), 5u);
    // The sort of the visible armies: by place, leader, status rank and type.
    for (size_t i = 1; i < d.visibleArmies.size(); ++i) {
        const marl::Army& a = d.army(d.visibleArmies[i - 1]);
        const marl::Army& b = d.army(d.visibleArmies[i]);
        // Place and leader are compared here, with equality allowed because one leader may have
        // several armies in a place. The order by status and type within them is pinned by
        // ArmiesSkipNumber255AndAreListedAndSorted.
        EXPECT_LE(std::tie(a.x, a.y, a.leader), std::tie(b.x, b.y, b.leader));
    }
}

// ---- premature end ------------------------------------------------------------------------------

TEST(TurnFilePrematureEnd, CutAtEverySectionKeepsWhatCameBefore)
{
    TurnFileDescription s = smallTurn();
    s.trailer.kingdomList = true;
    s.trailer.characterKingdoms = {{6, 2}};
    std::array<std::array<uint8_t, 6>, 15> grants{};
    s.trailer.abilityGrants = grants;
    std::array<uint8_t, 450> islands{};
    islands.fill(1);
    s.trailer.islandTerrains = islands;
    s.trailer.heraldry = {heraldry(3, 2, "Cut")};
    std::vector<SectionOffset> sections;
    std::vector<uint8_t> bytes = writeTurnFile(s, &sections);

    for (const SectionOffset& cut : sections) {
        // An offset at the very end cuts nothing off.
        if (cut.offset >= bytes.size())
            continue;
        SCOPED_TRACE(cut.section);
        if (cut.offset < static_cast<size_t>(kHeaderSize))
            continue;  // refused, see HeaderShortFileIsNoTurn
        auto o = open(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut.offset)));
        EXPECT_TRUE(o->ok);
        // A file that ends right after the end marker is complete.
        const bool complete = cut.section == std::string("trailer army types");
        EXPECT_EQ(o->saidPrematureEnd(), !complete);
        EXPECT_EQ(o->ui.messages.empty(), complete);
        const GameDocument& d = *o->doc;
        const std::string section = cut.section;
        // Tells whether the named section lies wholly before the cut. Cuts fall only on section
        // starts, so a cut beyond the start of a section is also beyond its end.
        auto after = [&](const char* name) {
            for (const SectionOffset& x : sections)
                if (x.section == name)
                    return cut.offset > x.offset;
            return false;
        };
        EXPECT_EQ(d.heraldryImages.size(), section == "header" ? 0u : 5u);
        EXPECT_EQ(d.characters[6].name, after("character names") ? "Gorm" : "");
        // The status falls back to 7, the same value the reset leaves for unreported characters.
        EXPECT_EQ(d.characters[2].status, after("statuses") ? 4 : 7);
        EXPECT_EQ(d.province(4, 5).name, after("provinces") ? "Arden" : "?Province?");
        EXPECT_EQ(d.presentFeatures.size(), after("features") ? 2u : 0u);
        EXPECT_EQ(d.heldItems.size(), after("items") ? 1u : 0u);
        EXPECT_EQ(d.visibleArmies.size(), after("armies") ? 2u : 0u);
        EXPECT_EQ(d.discoveries[3].name, after("discoveries") ? "Iron Working" : "?Discovery?");
        EXPECT_EQ(d.province(0, 0).islandTerrain, after("island terrains") ? 1 : 6);
        // The records exist only once the heraldry section was reached.
        EXPECT_EQ(d.kingdomHeraldry.empty(), !after("heraldry record") && section != "heraldry record" && !complete);
        // The own characters are present even when the cut loses the character records, so
        // collecting them does not depend on how far the reading came.
        EXPECT_EQ(d.ownCharacters.empty(), section == "header");
    }
}

// Tries every length below the full one, which also hits the middle of numbers, texts and records.
// One file is read per byte, so the work grows with the square of the size and the turn is kept
// small.
TEST(TurnFilePrematureEnd, CutAtEveryByteOpensWithTheMessage)
{
    TurnFileDescription s = smallTurn();
    s.characterNames.clear();
    s.formatVersion = 3;  // fewer names to read: a smaller file
    s.xLast = 17;
    s.yLast = 8;
    s.trailer.heraldry = {heraldry(3, 2, "Cut")};
    std::vector<SectionOffset> sections;
    std::vector<uint8_t> bytes = writeTurnFile(s, &sections);
    size_t trailerStart = 0;
    for (const SectionOffset& x : sections)
        if (x.section == "trailer army types")
            trailerStart = x.offset;
    // 0 would mean that the section name was not found, and the loop below would then expect
    // silence at the wrong length.
    ASSERT_GT(trailerStart, 0u);
    for (size_t n = 0; n < bytes.size(); ++n) {
        auto o = open(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)));
        ASSERT_EQ(o->ok, n >= static_cast<size_t>(kHeaderSize)) << n;
        if (!o->ok)
            continue;
        // Exactly one shortened length is silent, the one that ends at the end marker. All others
        // from the header size on must give the message.
        if (n == trailerStart)
            ASSERT_TRUE(o->ui.messages.empty()) << n;
        else
            ASSERT_TRUE(o->saidPrematureEnd()) << n;
    }
    // The loop stops one byte short of the full file, so the uncut one is checked separately.
    auto whole = open(bytes);
    EXPECT_TRUE(whole->ui.messages.empty());
}

// A file too short for the header has no game, king or turn: it is refused with one message and
// the document keeps nothing of it; a file that ends right after the header still opens.
TEST(TurnFilePrematureEnd, HeaderShortFileIsNoTurn)
{
    std::vector<uint8_t> bytes = writeTurnFile(smallTurn());
    // Covers an empty file, two lengths inside the header and the largest length still refused,
    // 778 of the 779 bytes.
    for (size_t n : {size_t{0}, size_t{1}, size_t{18}, size_t{kHeaderSize - 1}}) {
        SCOPED_TRACE(n);
        auto o = open(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)));
        EXPECT_FALSE(o->ok);
        ASSERT_EQ(o->ui.messages.size(), 1u);
        // The refusal has its own text with the actual size in it, so a file that is no turn
        // cannot be mistaken for one that was merely cut.
        EXPECT_EQ(o->ui.messages[0].text,
                  marl::format("The file '%s' is not a turn-result file: it holds %zu bytes, fewer than the 779 "
                               "of a turn file's header.",
                               kPath.c_str(), n));
        // The file names king 2, and 18 or 778 bytes may well contain that field. The 0 shows that
        // the document takes nothing over before the length has been accepted.
        EXPECT_EQ(o->doc->kingNumber, 0);
        EXPECT_EQ(o->doc->gameNumber, 0);
        EXPECT_TRUE(o->doc->ownCharacters.empty());
        EXPECT_FALSE(o->doc->turnFileCutShort);
    }
    // Exactly the header size is the first length that opens, now with the premature-end message
    // and with the king from the header.
    auto header = open(std::vector<uint8_t>(bytes.begin(), bytes.begin() + kHeaderSize));
    EXPECT_TRUE(header->ok);
    EXPECT_TRUE(header->saidPrematureEnd());
    EXPECT_EQ(header->doc->kingNumber, 2);
}

TEST(TurnFilePrematureEnd, FileEndingAtTheEndMarkerIsComplete)
{
    std::vector<SectionOffset> sections;
    TurnFileDescription s = smallTurn();
    std::vector<uint8_t> bytes = writeTurnFile(s, &sections);
    ASSERT_EQ(sections.back().section, "extra bytes");
    // The last section is empty, so the file ends precisely where a trailer would begin.
    ASSERT_EQ(sections.back().offset, bytes.size());
    auto o = open(bytes);
    EXPECT_TRUE(o->ui.messages.empty());
    // One byte more starts a trailer that ends too soon.
    bytes.push_back(0);
    auto cut = open(bytes);
    EXPECT_TRUE(cut->saidPrematureEnd());
    // A complete file gets its heraldry records without a trailer. Once a trailer has begun and
    // broken off, they stay unallocated.
    EXPECT_TRUE(cut->doc->kingdomHeraldry.empty());
}

// ---- indices and texts from the file are never trusted --------------------------------------------

TEST(TurnFileMends, RecordsOutsideTheirTablesAreReadAndDropped)
{
    TurnFileDescription s = smallTurn();
    // Each stray record comes first in its section, so what follows it shows whether the reading
    // stayed in step.
    CharacterRecord stray;
    // The character table of this format ends at 250, so there is no slot for this number.
    stray.number = 252;
    stray.x = 1;
    s.characters = {stray, s.characters[0], s.characters[1]};
    s.locatedCharacters = {{253, 1, 1}, s.locatedCharacters[0]};
    // One stray has an x outside the map and the other a y, so each coordinate must be checked on
    // its own.
    s.provinces = {{.x = 200, .y = 3, .name = "Nowhere", .owner = 2},
                   {.x = 3, .y = 90, .name = "Nowhere", .owner = 1},
                   s.provinces[0], s.provinces[1], s.provinces[2]};
    s.features = {{.number = 240, .x = 1}, s.features[0], s.features[1]};
    // 251 is the first number outside the item table, whose indices run from 0 to 250.
    s.items = {{.number = 251, .kind = 200, .holder = 3, .name = "Phantom"}, s.items[0], s.items[1]};
    s.discoveries = {{100, "Nothing"}, s.discoveries[0]};
    s.trailer.characterKingdoms = {{251, 3}, {6, 2}};
    s.trailer.heraldry = {heraldry(1, 2, "ok")};
    auto o = open(s);
    ASSERT_TRUE(o->ui.messages.empty());
    const GameDocument& d = *o->doc;
    // What follows each stray record is in step.
    EXPECT_EQ(d.characters[2].x, 4);
    EXPECT_EQ(d.characters[3].x, 7);
    EXPECT_EQ(d.province(4, 5).name, "Arden");
    EXPECT_EQ(d.presentFeatures, (std::vector<uint8_t>{1, 9}));
    EXPECT_EQ(d.heldItems, (std::vector<uint8_t>{4}));
    EXPECT_EQ(d.discoveries[3].name, "Iron Working");
    EXPECT_EQ(d.characters[6].kingdom, 2);
    EXPECT_TRUE(marl::recordHasHeraldry(d.kingdomHeraldry[1]));
}

// The counts in the document are limited, but the file still holds as many records as it claims.
// The reader has to go through the surplus without storing it, or the trailer would be out of
// step.
TEST(TurnFileMends, HeaderCountsAreClampedToTheTables)
{
    TurnFileDescription s = smallTurn();
    s.kingdomCount = 40;
    s.featureCount = 500;
    s.itemCount = 300;
    s.characterCount = 900;
    s.armies.assign(1200, ArmyRecord{});
    // This army would qualify for the visible list but lies beyond the table, which ends at army
    // 1000. The one below it takes the last slot.
    s.armies[1100] = {.x = 4, .y = 5, .leader = 2, .status = 1};
    s.armies[1000] = {.type = 3, .x = 4, .y = 5, .leader = 2, .status = 1};
    // The list ends at the count in the file, 40, and not at the limited 33. Stopping at kingdom
    // 35 would lose the entry for 32 that follows.
    s.trailer.heraldry = {heraldry(35, 2, "beyond"), heraldry(32, 2, "last")};
    auto o = open(s);
    ASSERT_TRUE(o->ui.messages.empty());
    const GameDocument& d = *o->doc;
    EXPECT_EQ(d.kingdomCount, 33);
    EXPECT_EQ(d.featureCount, 231);
    EXPECT_EQ(d.itemCount, 251);
    EXPECT_EQ(d.characterCount, 250);
    EXPECT_EQ(d.armyCount, 1001);
    EXPECT_EQ(d.armies[1000].type, 3);
    EXPECT_EQ(std::count(d.visibleArmies.begin(), d.visibleArmies.end(), 1000), 1);
    // A heraldry record of kingdom 35 (below the file's 40) is read past; 32 is kept.
    ASSERT_EQ(d.kingdomHeraldry.size(), 33u);
    EXPECT_TRUE(marl::recordHasHeraldry(d.kingdomHeraldry[32]));
    EXPECT_EQ(d.heraldryImages.size(), 33u);
}

// Negative counts act as 0, and the part of the region outside the map is not stored. The absence
// of messages shows that the reading did not run out of bytes.
TEST(TurnFileMends, NegativeCountsAndOutOfMapRegionReadNothingOutside)
{
    TurnFileDescription s = smallTurn();
    s.kingdomCount = -4;
    s.featureCount = -2;
    s.armyCount = -7;
    s.xFirst = -100;
    s.xLast = 200;
    s.yFirst = -3;
    s.yLast = 60;
    s.trailer.present = true;
    auto o = open(s);
    EXPECT_TRUE(o->ok);
    EXPECT_TRUE(o->ui.messages.empty());
    EXPECT_EQ(o->doc->kingdomCount, 0);
    EXPECT_EQ(o->doc->armyCount, 0);
    EXPECT_EQ(o->doc->province(4, 5).name, "Arden");
}

// A king of 200 fits no kingdom slot, so nothing may be stored under that number. Data that is not
// kept by kingdom, such as province taxes and discovery names, is still read.
TEST(TurnFileMends, KingNumberOutsideTheKingdomsStoresNoOwnKingdomData)
{
    TurnFileDescription s = smallTurn();
    s.kingNumber = 200;
    s.provinces.push_back({.x = 1, .y = 1, .name = "Odd", .owner = 200, .tax = 3});
    s.discoveries = {{5, "Star Lore"}};
    auto o = open(s);
    EXPECT_TRUE(o->ok);
    const GameDocument& d = *o->doc;
    EXPECT_EQ(d.discoveries[5].name, "Star Lore");
    // A shift by 200 would exceed the width of the bit set, which is undefined in C++, so the name
    // is kept and no bit is set.
    EXPECT_EQ(d.discoveries[5].knownBy, 0u);
    EXPECT_TRUE(d.ownCharacters.empty());
    EXPECT_EQ(d.province(1, 1).tax, 3);
}

// Each text is longer than its field and keeps just the leading part: 15 characters for character
// names and titles, 30 for provinces and treasures, 40 for discoveries.
TEST(TurnFileMends, LongTextsAreCutToTheirFields)
{
    TurnFileDescription s = smallTurn();
    s.characterNames[6] = std::string(200, 'g');
    s.provinces[0].name = std::string(255, 'p');
    s.items[0].name = std::string(90, 't');
    // One character too many, which checks the limit of 40 exactly.
    s.discoveries[0].name = std::string(41, 'd');
    s.titles[1] = std::string(40, 'q');  // a length byte beyond the slot
    auto o = open(s);
    ASSERT_TRUE(o->ui.messages.empty());
    const GameDocument& d = *o->doc;
    EXPECT_EQ(d.characters[6].name, std::string(15, 'g'));
    EXPECT_EQ(d.province(4, 5).name, std::string(30, 'p'));
    EXPECT_EQ(d.treasureNames[72], std::string(30, 't'));
    EXPECT_EQ(d.discoveries[3].name, std::string(40, 'd'));
    EXPECT_EQ(d.kingdoms[1].title, std::string(15, 'q'));
    // The title after the overlong one is intact, so the reader moves on by the slot size and not
    // by the length byte.
    EXPECT_EQ(d.kingdoms[2].title, "Duke");
}

}  // namespace
