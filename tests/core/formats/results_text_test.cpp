// The generated results text: columns, cuts and sections, on small game states built in code.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/formats/ResultsText.h"
#include "core/model/GameDocument.h"
#include "core/model/Vocabulary.h"
#include "core/orders/RefreshTexts.h"
#include "core/support/UserInterface.h"

namespace marl {
namespace {

// Builds a small game in memory, with no turn file read. Tests add to it through own() and army(),
// call build(), and then look for lines by their exact text. The lists ownCharacters,
// visibleArmies, heldItems and presentFeatures decide what is reported, so setting up a record is
// not enough without its entry there.
class ResultsTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc = std::make_unique<GameDocument>(ui);
        doc->gameNumber = 12;
        doc->turn = 5;
        doc->dueDay = 14;
        doc->dueMonth = 3;
        doc->dueYear = 1995;
        // Kings are the characters 0 to 11, so a character numbered 12 or above is not a king.
        doc->kingdomCount = 12;
        doc->kingNumber = 3;
        doc->maxCharacters = 250;
        // The known map. The province at x 20 in the tax test lies outside it and is left out of
        // the sums.
        doc->xFirst = 0;
        doc->xLast = 9;
        doc->yFirst = 0;
        doc->yLast = 9;
        for (int k = 0; k < 12; ++k) {
            doc->character(k).name = "King" + std::to_string(k);
            doc->kingdom(k).title = "Lord";
            doc->kingdom(k).secondName = "Great";
        }
        // Most tests place things here. Locations are printed with one added to each coordinate
        // and in two digits, so (4, 6) reads 0507.
        Province& arden = doc->province(4, 6);
        arden.name = "Arden";
        arden.terrain = 0;
    }

    Character& character(int c) { return doc->character(c); }

    // Makes c one of the player's own characters. The report gives these a sheet, in place of a
    // line under OTHER CHARACTERS.
    void own(int c, int x, int y)
    {
        character(c).x = static_cast<uint8_t>(x);
        character(c).y = static_cast<uint8_t>(y);
        character(c).status = 2;
        doc->ownCharacters.push_back(static_cast<uint8_t>(c));
    }

    Army& army(int a, uint8_t leader, int race, int type, int experience, int status)
    {
        Army& r = doc->army(a);
        r.leader = leader;
        r.x = 4;
        r.y = 6;
        r.race = race;
        r.type = type;
        r.experience = experience;
        r.status = status;
        // The list keeps the order of the calls; a test that needs sorted groups has to call
        // sortVisibleArmies() before build().
        doc->visibleArmies.push_back(static_cast<int16_t>(a));
        return r;
    }

    // The returned reference is to the document's own text, which the next build replaces, so
    // lines from an earlier build must be copied to be kept.
    const LineStore& build(ResultsOptions options = {})
    {
        buildResultsText(*doc, options);
        return doc->resultsText;
    }

    // Index of the first line equal to `text`, or -1.
    int find(const std::string& text) const
    {
        auto it = std::find(doc->resultsText.begin(), doc->resultsText.end(), text);
        return it == doc->resultsText.end() ? -1 : static_cast<int>(it - doc->resultsText.begin());
    }
    // For lines whose end varies or does not matter. Like find(), it gives -1 when there is no
    // such line, so callers check the index before they use it.
    int findPrefix(const std::string& prefix) const
    {
        for (size_t i = 0; i < doc->resultsText.size(); ++i)
            if (doc->resultsText[i].starts_with(prefix))
                return static_cast<int>(i);
        return -1;
    }

    // Declared before doc and so destroyed after it: the document is built on this object.
    RecordingUserInterface ui;
    std::unique_ptr<GameDocument> doc;
};

TEST(OrdinalSuffix, FollowsTheTensRule)
{
    struct Case {
        int n;
        const char* suffix;
    };
    // The last digit decides, unless the last two digits are 11 to 13: 101 gets "st", but 111 and
    // 113 get "th".
    for (Case c : {Case{1, "st"}, {2, "nd"}, {3, "rd"}, {4, "th"}, {10, "th"}, {11, "th"}, {12, "th"}, {13, "th"},
                   {21, "st"}, {22, "nd"}, {23, "rd"}, {101, "st"}, {102, "nd"}, {111, "th"}, {112, "th"},
                   {113, "th"}, {0, "th"}})
        EXPECT_STREQ(ordinalSuffix(c.n), c.suffix) << c.n;
}

TEST_F(ResultsTextTest, NameFieldPutsTheNumberAfterTheNameOrOverItsEnd)
{
    struct Case {
        int c;
        const char* name;
        const char* field;
    };
    // The field is 15 wide. Name, number in brackets and one blank are used if they fit: "Aldric"
    // needs 6 + 3 + 1 = 10 and is padded. Otherwise the number takes the last places and the name
    // is cut: "(200)" needs 5, which leaves 10 letters.
    for (Case k : {Case{123, "Abcdefghijkl", "Abcdefghij(123)"},  // 12 letters: the last two are overwritten
                   Case{3, "Aldric", "Aldric (3)     "},
                   Case{45, "Abcdefghi", "Abcdefghi (45) "},   // 9 + 4 + 1 = 14: after a blank
                   Case{45, "Abcdefghij", "Abcdefghij (45)"},  // 10 + 4 + 1 = 15: still after a blank
                   Case{200, "Fifteen letters", "Fifteen le(200)"}}) {
        character(k.c).name = k.name;
        character(k.c).x = 4;
        character(k.c).y = 6;
        std::string field = characterNameField(*doc, k.c);
        EXPECT_EQ(field, std::string(k.field) + " 0507 ") << k.name;
        EXPECT_EQ(field.substr(0, 15).size(), 15u);
    }
}

TEST_F(ResultsTextTest, HeaderAndCharacterSheet)
{
    own(3, 4, 6);
    Character& king = character(3);
    king.name = "Aldric";
    king.alignment = 1;
    king.temperament = 2;
    king.race = 0;
    king.pay = 10;
    king.skills[0] = 3;
    king.skills[1] = 2;
    // Only the modified value is set, so the 4 shows up in the last column of the second line
    // while the first line keeps 0 there.
    king.modifiedSkills[14] = 4;
    const LineStore& t = build({.showDiscoveries = false, .showTreasures = true, .showHeroes = true});

    ASSERT_GE(t.size(), 5u);
    EXPECT_EQ(t[0], "qv12t5 (Due Mar. 14)     CHARACTERS       Pay   Modified Skills/Aptitudes");
    EXPECT_EQ(t[1], "                                           /    Combat     Magical    Special ");
    EXPECT_EQ(t[2], "Character        Loc  Align Temp    Race  Ini TaMaNaArMe WhNeElPsIl DrThExSpSa");
    // The first line holds the plain skills and the second the modified ones, which is why 3 and 2
    // appear only here.
    EXPECT_EQ(t[3], "Aldric (3)      0507   Good Brave  Human   10  3 2 0 0 0  0 0 0 0 0  0 0 0 0 0");
    // Total: 3 + 2, plus twice Marches (2).
    EXPECT_EQ(t[4], std::string(42, ' ') + "  9  0 0 0 0 0  0 0 0 0 0  0 0 0 0 4");
}

TEST_F(ResultsTextTest, TablesOutOfRangePrintEmpty)
{
    own(3, 4, 6);
    Character& king = character(3);
    king.name = "Aldric";
    // None of these three values has a name in its table. The columns must stay blank at full
    // width, or the numbers after them would shift.
    king.alignment = 12;
    king.temperament = -1;
    king.race = 40;
    build({.showDiscoveries = false});
    EXPECT_EQ(doc->resultsText[3], "Aldric (3)      0507                        0  0 0 0 0 0  0 0 0 0 0  0 0 0 0 0");
}

TEST_F(ResultsTextTest, TreasuresGoOverTheSecondLineThenOnLinesOfTheirOwn)
{
    own(3, 4, 6);
    character(3).name = "Aldric";
    doc->itemCount = 20;
    doc->treasureNames[50] = "Sword of Doom";
    doc->treasureNames[40] = "Ring of Fire";
    // The first value of an item picks the treasure name and the second is the holder; the number
    // printed after the slash is the item's own index.
    doc->items[5] = Item{50, 3, 1};
    doc->items[17] = Item{40, 3, 1};
    doc->items[9] = Item{40, 20, 1};  // someone else's
    doc->heldItems = {5, 9, 17};

    build({.showDiscoveries = false, .showTreasures = true});
    std::string second = "/5   Sword of Doom";
    // The first treasure shares the line with the modified skills. It is padded to 42 characters,
    // the same width that is blank when there is no treasure.
    second += std::string(42 - second.size(), ' ') + "  0  0 0 0 0 0  0 0 0 0 0  0 0 0 0 0";
    EXPECT_EQ(doc->resultsText[4], second);
    // The numbers are printed once only, so the second treasure stands alone on its line.
    EXPECT_EQ(doc->resultsText[5], "/17  Ring of Fire");
    EXPECT_EQ(find("/9   Ring of Fire"), -1);

    build({.showDiscoveries = false, .showTreasures = false});
    EXPECT_EQ(doc->resultsText[4], std::string(42, ' ') + "  0  0 0 0 0 0  0 0 0 0 0  0 0 0 0 0");
    EXPECT_EQ(findPrefix("/"), -1);
}

TEST_F(ResultsTextTest, SageBonusLines)
{
    own(3, 4, 6);
    own(5, 4, 6);  // an allied king merged in
    character(3).name = "Aldric";
    character(5).name = "Brann";
    // knownBy is a bit mask with bit k for kingdom k: 1u << 3 is kingdom 3, 1u << 5 is kingdom 5.
    // Bonuses are worked out per king, so what kingdom 5 knows does not help king 3.
    doc->discoveries[25].knownBy = 1u << 3;  // an anti-spell only: no skill bonus
    doc->discoveries[40].knownBy = 1u << 3;  // revenue
    doc->discoveries[2].knownBy = 1u << 5;
    doc->discoveries[3].knownBy = 1u << 5;
    doc->discoveries[10].knownBy = 1u << 5;

    build();
    EXPECT_EQ(doc->resultsText[3], "Sage Bonuses: None");
    // The label and its padding take 46 characters and each skill two more, so "+2" stands at 48,
    // over the second combat skill, and "+1" over the first special skill.
    std::string bonus = "Sage Bonus:" + std::string(35, ' ') + "  +2      " + " " + std::string(10, ' ') + " " +
                        "+1        ";
    int line = find(bonus);
    ASSERT_GE(line, 0);
    EXPECT_TRUE(doc->resultsText[static_cast<size_t>(line) + 1].starts_with("Brann (5)"));
    // The sheet shows the bonuses in the effective skills under them.
    EXPECT_EQ(doc->resultsText[static_cast<size_t>(line) + 1].substr(46, 2), " 0");
    // Brann has no skill of his own here, so the 2 comes from the bonus alone; the column before
    // it gets no bonus and stays 0.
    EXPECT_EQ(doc->resultsText[static_cast<size_t>(line) + 1].substr(48, 2), " 2");

    // The option hides the bonus lines as well as the table at the end.
    build({.showDiscoveries = false});
    EXPECT_EQ(findPrefix("Sage Bonus"), -1);
    EXPECT_EQ(findPrefix("           SAGE DISCOVERIES"), -1);
}

TEST_F(ResultsTextTest, SageDiscoveriesTableInDisplayOrder)
{
    own(3, 4, 6);
    own(5, 4, 6);
    own(20, 4, 6);  // not a king: no column
    doc->discoveries[2].knownBy = (1u << 3) | (1u << 5);
    doc->discoveries[6].knownBy = 1u << 5;
    doc->discoveries[40].knownBy = 1u << 7;  // known only by a kingdom without a column

    build();
    // The title is padded to 55 characters, and each of the player's own kings adds a column of
    // three.
    int heading = find(std::string("           SAGE DISCOVERIES") + std::string(28, ' ') + "03 05 ");
    ASSERT_GE(heading, 1);
    EXPECT_EQ(doc->resultsText[static_cast<size_t>(heading) - 1], "");
    EXPECT_EQ(doc->resultsText[static_cast<size_t>(heading) + 1], "");
    // Pads the text to the same 55 characters, so that the marks stand under the king numbers.
    auto row = [](int d, const char* marks) {
        std::string text(discoveryDisplayText(d));
        text.resize(55, ' ');
        return text + marks;
    };
    // Display order: 2 first, 40 in the revenue block, 6 near the end.
    EXPECT_EQ(doc->resultsText[static_cast<size_t>(heading) + 2], row(2, " y  y "));
    // Any kingdom's knowledge is enough for a row, even if no column can show it. Discoveries
    // nobody knows get no row, so these three follow each other directly.
    EXPECT_EQ(doc->resultsText[static_cast<size_t>(heading) + 3], row(40, "      "));
    EXPECT_EQ(doc->resultsText[static_cast<size_t>(heading) + 4], row(6, "    y "));

    // With no rows left, the heading still appears, with one line of text under it.
    for (auto& d : doc->discoveries)
        d.knownBy = 0;
    build();
    heading = findPrefix("           SAGE DISCOVERIES");
    ASSERT_GE(heading, 0);
    EXPECT_EQ(doc->resultsText[static_cast<size_t>(heading) + 2], "None at present.");
}

TEST_F(ResultsTextTest, OtherCharactersSortedAndDescribed)
{
    own(3, 4, 6);
    // Puts a character in Arden without adding it to ownCharacters, so it is listed under OTHER
    // CHARACTERS.
    auto place = [&](int c, const char* name, int status, uint8_t kingdom) -> Character& {
        Character& ch = character(c);
        ch.name = name;
        ch.x = 4;
        ch.y = 6;
        ch.status = status;
        ch.kingdom = kingdom;
        return ch;
    };
    place(30, "Dead", 0, 254);
    place(31, "Chief", 1, 254);
    Character& wanderer = place(32, "Wanderer", 2, 254);
    wanderer.race = 1;
    wanderer.skills[11] = 2;
    wanderer.pay = 40;
    Character& hero = place(33, "Hero", 2, 7);
    hero.skills[4] = 1;
    place(7, "King7", 4, 255);
    place(34, "Lonely", 2, 254);
    character(35).name = "Unseen";  // no location: not listed

    build();
    int heading = find("           OTHER CHARACTERS");
    ASSERT_GE(heading, 0);
    // The six lines after the heading and its blank line. Higher status comes first, 4, 2, 1, 0,
    // and within status 2 the lower kingdom number: kingdom 7 before the wanderers with 254.
    std::vector<std::string> lines(doc->resultsText.begin() + heading + 2, doc->resultsText.begin() + heading + 8);
    EXPECT_EQ(lines[0], characterNameField(*doc, 7) + "a king character");
    EXPECT_EQ(lines[1], characterNameField(*doc, 33) + "#7's Hero (King7): a Human well known for Meleeing");
    // Two wandering heroes of the same status and kingdom: either order.
    std::vector<std::string> wanderers = {lines[2], lines[3]};
    std::sort(wanderers.begin(), wanderers.end());
    // A hero without skills gets only the short text, with no race or price.
    EXPECT_EQ(wanderers[0], characterNameField(*doc, 34) + "a wandering hero");
    EXPECT_EQ(wanderers[1], characterNameField(*doc, 32) + "a Elf famous for Thievery (available for 40g)");
    EXPECT_EQ(lines[4], characterNameField(*doc, 31) + "a provincial chieftain");
    EXPECT_EQ(lines[5], characterNameField(*doc, 30) + "buried in Arden");
    EXPECT_EQ(findPrefix("Unseen"), -1);

    build({.showHeroes = false});
    EXPECT_EQ(find("           OTHER CHARACTERS"), -1);
}

TEST_F(ResultsTextTest, ArmyGroupsSplitByMercenaryStatusAndWrapAt80)
{
    own(3, 4, 6);
    character(3).name = "Aldric";
    Character& hero = character(20);
    hero.name = "Brann";
    hero.kingdom = 3;
    for (int a = 100; a <= 105; ++a)
        army(a, 20, 1, 1, 3, 7);
    // Armies 11 and 12 differ from 100 to 105 in status, which gives them a group and a heading of
    // their own. They are added after those and with 12 behind 11, so the expected order also
    // proves the sorting.
    army(11, 20, 0, 14, 2, 2);   // mercenary under the same leader in the same place
    army(12, 20, 14, 5, 5, 2);
    army(13, 254, 0, 0, 0, 3);   // skeletal garrison
    // The garrison has no leading character, so its kingdom comes from the owner of the province;
    // the hero's armies take it from the hero.
    doc->province(4, 6).owner = 3;
    doc->sortVisibleArmies();

    build();
    int heading = find("           ARMIES");
    ASSERT_GE(heading, 0);
    std::vector<std::string> got(doc->resultsText.begin() + heading + 2, doc->resultsText.begin() + heading + 9);
    std::vector<std::string> want = {
        "(20) Brann in Arden (0507) Kingdom of Aldric (3)",
        "   Elt 12th Roh Lt Cav; Avg 11th Fleet; ",  // sorted by type inside the group
        "(20) Brann in Arden (0507) Kingdom of Aldric (3)",
        "   Vet 100th Elf Bowmen; Vet 101st Elf Bowmen; Vet 102nd Elf Bowmen; ",
        "   Vet 103rd Elf Bowmen; Vet 104th Elf Bowmen; Vet 105th Elf Bowmen; ",
        "(G) Garrison Commander in Arden (0507) Kingdom of Aldric (3)",
        "   Dpl 13th Skeletal Garrison; ",
    };
    // The garrison (leader 254) sorts after the hero's armies.
    EXPECT_EQ(got, want);
    for (const std::string& line : doc->resultsText)
        EXPECT_LE(line.size(), 80u) << line;
}

TEST_F(ResultsTextTest, MercenariesWithoutLeaderHaveNoKingdom)
{
    army(21, 254, 0, 2, 1, 2);
    // The owner is set on purpose: a garrison here would be given kingdom 3, but mercenaries are
    // not.
    doc->province(4, 6).owner = 3;
    build();
    EXPECT_GE(find("(M) Mercenary in Arden (0507)"), 0);
    EXPECT_GE(find("   Grn 21st Axemen; "), 0);
}

TEST_F(ResultsTextTest, BrokenArmyEndsTheListingAndCutsTheList)
{
    // Status 7 with leader 254 is listed as a garrison, while status 2 with the same leader is a
    // mercenary.
    army(1, 254, 0, 2, 1, 7);
    army(2, 254, 0, 2, 1, 7);
    army(3, 254, 0, 40, 1, 7);  // type out of range
    army(4, 254, 0, 2, 1, 7);
    build();
    int heading = find("           ARMIES");
    ASSERT_GE(heading, 0);
    EXPECT_EQ(doc->resultsText[static_cast<size_t>(heading) + 2], "(G) Garrison Commander in Arden (0507)");
    // The line in progress is still written out before the message. Army 4 is valid but comes
    // after the broken one, so it is not listed.
    EXPECT_EQ(doc->resultsText[static_cast<size_t>(heading) + 3], "   Grn 1st Axemen; Grn 2nd Axemen; ");
    EXPECT_EQ(doc->resultsText[static_cast<size_t>(heading) + 4], "army 3 couldn't be correctly read in");
    // Building the text changes the document: the broken army and all after it are gone from the
    // list.
    EXPECT_EQ(doc->visibleArmies, (std::vector<int16_t>{1, 2}));
    // The rest of the report is still there.
    EXPECT_GE(find("           KINGDOM SUMMARIES"), 0);
}

TEST_F(ResultsTextTest, FeatureLinesAndTheirCut)
{
    doc->featureCount = 40;
    // A feature and the item with the same number belong together: the treasure comes from
    // item(f), not from the feature record.
    auto feature = [&](int f, int monster, int kind, int treasure) {
        Feature& r = doc->feature(f);
        r.present = 1;
        r.x = 4;
        r.y = 6;
        r.monster = monster;
        r.kind = kind;
        doc->item(f).kind = treasure;
        doc->presentFeatures.push_back(static_cast<uint8_t>(f));
    };
    doc->treasureNames[7] = "Sword of Doom";
    feature(13, 5, 0, 7);
    // Monster 60 prints as "sacked and looted", and then no treasure is shown, although item 14
    // has one.
    feature(14, 60, 31, 92);
    feature(15, 5, 0, 95);  // a kind the game knows no name for: printed empty
    feature(16, 61, 0, 7);  // monster out of range
    feature(17, 5, 0, 7);
    build();
    int heading = find("           FEATURES");
    ASSERT_GE(heading, 0);
    EXPECT_EQ(doc->resultsText[static_cast<size_t>(heading) + 2],
              "  # Prov Provice Name and Feature       Monster              Treasure");
    EXPECT_EQ(doc->resultsText[static_cast<size_t>(heading) + 3],
              " 13 0507 Arden:Pyramid                  Red Dragon           Sword of Doom");
    EXPECT_EQ(doc->resultsText[static_cast<size_t>(heading) + 4], " 14 0507 Arden:encounter area           sacked and looted");
    EXPECT_EQ(doc->resultsText[static_cast<size_t>(heading) + 5],
              " 15 0507 Arden:Pyramid                  Red Dragon           ");
    EXPECT_EQ(doc->resultsText[static_cast<size_t>(heading) + 6], "feature 16 couldn't be correctly read in");
    // As with armies, the list is cut at the broken entry, so the valid feature 17 is lost too. An
    // unnamed treasure does not count as broken, and 15 stays.
    EXPECT_EQ(doc->presentFeatures, (std::vector<uint8_t>{13, 14, 15}));
}

TEST_F(ResultsTextTest, PlaceTextIsCutTo35)
{
    doc->province(4, 6).name = "The Long Province of Westmoor";  // 29 letters
    Feature& r = doc->features[20];
    r.x = 4;
    r.y = 6;
    r.monster = 60;
    r.kind = 15;
    // The entry in this list is what gets the feature printed; nothing here sets its present mark.
    doc->presentFeatures.push_back(20);
    build();
    // The number and location take 9 characters, the name with its colon 30 and the blank 1, so
    // the monster text begins after 40.
    EXPECT_GE(find(" 20 0507 The Long Province of Westmoor: sacked and looted"), 0);
}

TEST_F(ResultsTextTest, KingdomSummariesWithTaxesAndUnknownHomes)
{
    doc->kingdomCount = 3;
    doc->kingdoms[0].title = "Duke";
    doc->kingdoms[1].title = "Baron";
    doc->kingdoms[2].title = "Earl";
    Feature& home = doc->features[0];
    home.x = 4;
    home.y = 6;
    doc->presentFeatures = {0};
    doc->province(4, 6).owner = 0;
    doc->province(4, 6).tax = 5;
    doc->province(1, 1).owner = 0;
    // An exact tax is stored as its complement, so it is negative: ~12 is -13, and complementing
    // it again gives 12.
    doc->province(1, 1).tax = static_cast<int8_t>(~12);  // an exact tax learned from an ally
    doc->province(20, 1).owner = 0;                     // outside the known map: not counted
    doc->province(20, 1).tax = 50;
    doc->province(2, 2).owner = 2;
    doc->province(2, 2).tax = 3;

    build();
    int heading = find("           KINGDOM SUMMARIES");
    ASSERT_GE(heading, 1);
    const LineStore& t = doc->resultsText;
    EXPECT_EQ(t[static_cast<size_t>(heading) - 1], "");
    EXPECT_EQ(t[static_cast<size_t>(heading) + 2], "  # Home  Tax Name");
    // 5 + 12 = 17. The 50 from the province outside the map would have made it 67.
    EXPECT_EQ(t[static_cast<size_t>(heading) + 3], "  0 0507   17 Duke King0 Great");
    EXPECT_EQ(t[static_cast<size_t>(heading) + 4], "  1  ??     0 Baron King1 Great");
    EXPECT_EQ(t[static_cast<size_t>(heading) + 5], "  2  ??     3 Earl King2 Great");
    EXPECT_EQ(t.back(), "");
    // From the heading on there are seven lines: heading, blank, column titles, three kingdoms and
    // a closing blank.
    EXPECT_EQ(t.size(), static_cast<size_t>(heading) + 7);
}

TEST_F(ResultsTextTest, RefreshAfterAnOptionChangeRebuildsAndTellsTheViews)
{
    // A view that only records the hints it is sent, so the test can count the updates and see
    // what each one covered.
    struct Views : DocumentView {
        std::vector<unsigned> hints;
        void OnUpdate(DocumentView*, Hint hint) override { hints.push_back(bits(hint)); }
    } views;
    doc->addView(&views);
    own(3, 4, 6);
    refreshTexts(*doc, ResultsOptions{});
    size_t withDiscoveries = doc->resultsText.size();
    EXPECT_GE(findPrefix("           SAGE DISCOVERIES"), 0);
    refreshTexts(*doc, ResultsOptions{.showDiscoveries = false});
    EXPECT_EQ(findPrefix("           SAGE DISCOVERIES"), -1);
    EXPECT_LT(doc->resultsText.size(), withDiscoveries);  // rebuilt, not appended to
    // The refresh builds the actions text along with the results text.
    EXPECT_FALSE(doc->actionsText.empty());
    // One update for each refresh, and each with the hint for everything.
    EXPECT_EQ(views.hints, (std::vector<unsigned>{bits(Hint::All), bits(Hint::All)}));
}

}  // namespace
}  // namespace marl
