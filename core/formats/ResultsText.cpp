/*
 * Turns the loaded game document into a list of fixed-width text lines, stored in the document
 * itself. buildResultsText empties that list and then runs the section writers in display order,
 * each adding its lines at the end. The helpers that take a const document return a piece of text
 * instead, and the caller places it. The order matters beyond the layout: the army and feature
 * writers may shorten the document's lists when they meet a bad record, and the kingdom summaries,
 * written last, look up home locations in the feature list as it then stands.
 */
#include "core/formats/ResultsText.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "core/model/GameDocument.h"
#include "core/model/Vocabulary.h"
#include "core/support/Format.h"

namespace marl {

namespace {

// Vocabulary words as texts for the printf formats.
std::string word(std::string_view w) { return std::string(w); }

// The 15 values of a skill row with an extra space after the 5th and the 10th.
template <typename Value>
void appendSkillRow(std::string& line, const Value& valueOf)
{
    for (int s = 0; s < kSkillCount; ++s) {
        // Two characters to a value keep the rows of different lines under one another; a value of
        // three digits would push the rest of its row to the right.
        appendFormat(line, "%2d", valueOf(s));
        if (s == 4 || s == 9)
            line += ' ';
    }
}

// Builds the line that stands above a king's sheet, with the bonuses placed over the skill columns
// they belong to.
std::string sageBonusLine(const GameDocument& doc, int k)
{
    // The knownBy masks have 32 bits, and shifting by a number outside 0..31 is undefined. A k out
    // of range gets an empty mask, matches no discovery and so ends in the "None" line.
    uint32_t mask = (k >= 0 && k < 32) ? (1u << k) : 0u;
    bool any = false;
    for (int d = 0; d < 20; ++d)
        if (doc.discovery(d).knownBy & mask)
            any = true;
    if (!any)
        return "Sage Bonuses: None";
    std::string line = "Sage Bonus:";
    // Column 46 is where the skill values begin on both lines of a character sheet: 21 characters
    // of name field, 7 for alignment, 6 for temperament and 12 for race and pay.
    line.resize(46, ' ');
    for (int s = 0; s < kSkillCount; ++s) {
        if (s == 5 || s == 10)
            line += ' ';
        // Discoveries 0 to 19 work in pairs. Skills 0 to 4 take the pairs from 0 to 9 and skills
        // 10 to 14 those from 10 to 19, so skill 12 looks at discoveries 14 and 15. Skills 5 to 9
        // have no pair and stay blank. A known discovery counts one, which makes +2 the highest
        // bonus.
        int first = -1;
        if (s <= 4)
            first = 2 * s;
        else if (s >= 10)
            first = 2 * s - 10;
        int count = 0;
        if (first >= 0)
            for (int d = first; d <= first + 1; ++d)
                if (doc.discovery(d).knownBy & mask)
                    ++count;
        if (count > 0)
            appendFormat(line, "+%d", count);
        else
            line += "  ";
    }
    return line;
}

// The kind comes from an item record and may lie outside the name table; such a kind gives an
// empty name instead of an index past the end.
std::string treasureName(const GameDocument& doc, long long kind)
{
    if (kind < 0 || kind >= static_cast<long long>(doc.treasureNames.size()))
        return {};
    return doc.treasureName(kind).str();
}

// Writes two lines for a character, effective skills above modified skills, and then a further
// line for any held treasure after the first. The first treasure shares the second line, whose
// left part is otherwise blank.
void appendCharacterSheet(GameDocument& doc, int c, const ResultsOptions& options)
{
    const Character& ch = doc.character(c);
    std::string line1 = characterNameField(doc, c);
    appendFormat(line1, "%6s ", word(alignmentShort(ch.alignment)).c_str());
    appendFormat(line1, "%5s ", word(temperamentShort(ch.temperament)).c_str());
    appendFormat(line1, "%6s %4d ", word(raceName(ch.race)).c_str(), ch.pay);
    appendSkillRow(line1, [&](int s) { return doc.effectiveSkill(c, s); });
    doc.resultsText.push_back(std::move(line1));

    int total = 0;
    for (int s = 0; s < kSkillCount; ++s)
        total += doc.effectiveSkill(c, s);
    // Skill 1 is already in the sum once, so it counts three times in all: skills adding up to 40
    // with skill 1 at 5 give 50.
    total += 2 * doc.effectiveSkill(c, 1);
    std::string line2 = format("                                          %3d ", total);
    appendSkillRow(line2, [&](int s) { return static_cast<int>(ch.modifiedSkills[static_cast<size_t>(s)]); });

    bool overwritten = false;
    if (options.showTreasures) {
        for (uint8_t i : doc.heldItems) {
            if (i >= kItemSlots)
                continue;
            const Item& item = doc.items[i];
            // The held list spans several characters, so the holder decides whose sheet an item
            // goes on.
            if (item.holder != c)
                continue;
            std::string text = format("/%-3d %s", static_cast<int>(i), treasureName(doc, item.kind).c_str());
            if (!overwritten) {
                // Replacing as many characters as the text has leaves the total and the skill row
                // in their columns. The blank part is 42 characters wide and "/%-3d " takes 5 of
                // them, so a treasure name longer than 37 would run into the total.
                line2.replace(0, std::min(text.size(), line2.size()), text);
                doc.resultsText.push_back(line2);
                overwritten = true;
            } else {
                doc.resultsText.push_back(std::move(text));
            }
        }
    }
    // Without a treasure the second line has not been written yet.
    if (!overwritten)
        doc.resultsText.push_back(std::move(line2));
}

std::string summaryLine(const GameDocument& doc, int c)
{
    const Character& ch = doc.character(c);
    std::string line = characterNameField(doc, c);
    int k = doc.kingdomOfCharacter(c);
    bool wandering = false;
    std::string what;
    // The order of these tests decides the wording: a buried king is listed as buried, and a king
    // is recognised by his number before his kingdom is looked at.
    if (ch.status == 0)
        what = format("buried in %s", doc.provinceName(ch.x, ch.y).c_str());
    else if (c < doc.kingdomCount)
        what = "a king character";
    else if (doc.validKingdom(k))
        what = format("#%d's Hero (%s)", k, doc.character(k).name.c_str());
    else if (ch.status == 1)
        what = "a provincial chieftain";
    else {
        what = "a wandering hero";
        wandering = true;
    }
    // Only the first skill above zero is described, hence the break at the end of the body. With
    // none above zero the phrase chosen before stands alone.
    for (int s = 0; s < 16; ++s) {
        int level = ch.skills[static_cast<size_t>(s)];
        if (level <= 0)
            continue;
        std::string skill = format("a %s %s%s", word(raceName(ch.race)).c_str(), word(fameWord(level)).c_str(),
                                   word(skillName(s)).c_str());
        if (ch.pay > 0)
            appendFormat(skill, " (available for %dg)", ch.pay);
        // For a wanderer the skill text takes the place of "a wandering hero"; for the others it
        // follows their description after a colon.
        if (wandering)
            what = skill;
        else
            what += ": " + skill;
        break;
    }
    line += what;
    return line;
}

// Guards the three values that are turned into words for the listing. Leader and place are not
// judged here.
bool armyInTables(const Army& a)
{
    return a.race >= 0 && a.race <= 14 && a.experience >= 0 && a.experience <= 5 && a.type >= 0 && a.type <= 22;
}

// Writes a heading for a run of neighbouring armies with the same leader, place and mercenary
// state, then their entries in wrapped lines. Only neighbours are compared, so a group that comes
// up again later in the list gets a second heading.
void appendArmies(GameDocument& doc)
{
    std::vector<std::string>& out = doc.resultsText;
    std::string line;
    bool open = false;
    int groupLeader = -1, groupX = -1, groupY = -1;
    bool groupMercenary = false;
    for (size_t i = 0; i < doc.visibleArmies.size(); ++i) {
        int a = doc.visibleArmies[i];
        const Army* army = (a >= 0 && a < kArmySlots) ? &doc.army(a) : nullptr;
        if (!army || !armyInTables(*army)) {
            // What was listed before the broken record stays; the listing ends here.
            if (open)
                out.push_back(line);
            out.push_back(format("army %d couldn't be correctly read in", a));
            // Drops the broken army and all after it, so the list matches what the text shows. The
            // open line was written just before, which is why this leaves without reaching the
            // final flush.
            doc.visibleArmies.resize(i);
            return;
        }
        bool mercenary = army->status == 2;
        if (!open || army->leader != groupLeader || army->x != groupX || army->y != groupY ||
            mercenary != groupMercenary) {
            if (open)
                out.push_back(line);
            open = true;
            groupLeader = army->leader;
            groupX = army->x;
            groupY = army->y;
            groupMercenary = mercenary;

            std::string leader;
            // Stays 255 for mercenaries and for a garrison placed off the map; validKingdom then
            // decides whether the heading names a kingdom.
            int kingdom = 255;
            if (army->leader < kCharacterSlots) {
                leader = format("(%d) %s", army->leader, doc.characters[army->leader].name.c_str());
                kingdom = doc.kingdomOfCharacter(army->leader);
            } else if (mercenary) {
                leader = "(M) Mercenary";
            } else {
                leader = "(G) Garrison Commander";
                if (GameDocument::validProvince(army->x, army->y))
                    kingdom = doc.province(army->x, army->y).owner;
            }
            // Coordinates are stored from 0 and shown from 1: x 4 and y 11 print as 0512.
            std::string heading = format("%s in %s (%02d%02d)", leader.c_str(),
                                         doc.provinceName(army->x, army->y).c_str(), army->x + 1, army->y + 1);
            if (doc.validKingdom(kingdom))
                appendFormat(heading, " Kingdom of %s (%d)", doc.character(kingdom).name.c_str(),
                             kingdom);
            out.push_back(std::move(heading));
            line = "   ";
        }
        std::string raceCode = word(armyRaceCode(army->race));
        std::string skeletal = word(skeletalMarker(army->status));
        std::string piece;
        // When the race has no code, the space in front of it is left out too.
        if (!raceCode.empty())
            piece = format("%s %d%s %s%s%s; ", word(experienceShort(army->experience)).c_str(), a, ordinalSuffix(a), raceCode.c_str(),
                           skeletal.c_str(), word(armyTypeShort(army->type)).c_str());
        else
            piece = format("%s %d%s%s%s; ", word(experienceShort(army->experience)).c_str(), a, ordinalSuffix(a), skeletal.c_str(),
                           word(armyTypeShort(army->type)).c_str());
        // An entry is not split over two lines. The 80 characters include its closing "; ", so a
        // line of 70 takes a piece of 10 but not one of 11.
        if (line.size() + piece.size() > 80) {
            out.push_back(line);
            line = format("   %s", piece.c_str());
        } else {
            line += piece;
        }
    }
    // A group's last line is written when the next group starts, so the final group's line is
    // still pending here.
    if (open)
        out.push_back(line);
}

void appendFeatures(GameDocument& doc)
{
    for (size_t i = 0; i < doc.presentFeatures.size(); ++i) {
        int f = doc.presentFeatures[i];
        if (f >= kFeatureSlots) {
            doc.resultsText.push_back(format("feature %d couldn't be correctly read in", f));
            doc.presentFeatures.resize(i);
            return;
        }
        const Feature& feature = doc.feature(f);
        // A feature's treasure is the item with the same number, so the slot check above has to
        // come before both lookups.
        long long treasure = doc.item(f).kind;
        // Monster 60 stands for a sacked feature, whose line shows no treasure, so its treasure
        // kind is not checked: monster 60 with kind 200 passes, monster 12 with kind 99 does not.
        bool broken = feature.monster < 0 || feature.monster > 60 ||
                      (feature.monster != 60 && (treasure < 0 || treasure > 98));
        if (broken) {
            doc.resultsText.push_back(format("feature %d couldn't be correctly read in", f));
            doc.presentFeatures.resize(i);
            return;
        }
        std::string place = format("%02d%02d %s:%s", feature.x + 1, feature.y + 1,
                                   doc.provinceName(feature.x, feature.y).c_str(), word(featureKindName(feature.kind)).c_str());
        // The %-35s below pads short texts but does not cut long ones, which would shift the
        // monster and treasure columns.
        if (place.size() > 35)
            place.resize(35);
        if (feature.monster == 60)
            doc.resultsText.push_back(format("%3d %-35s sacked and looted", f, place.c_str()));
        else
            doc.resultsText.push_back(format("%3d %-35s %-20s %s", f, place.c_str(), word(monsterName(feature.monster)).c_str(),
                                             treasureName(doc, treasure).c_str()));
    }
}

// Prints a table with a row per discovery and a three-character column for each king among the
// player's own characters.
void appendDiscoveries(GameDocument& doc)
{
    std::vector<int> kings;
    for (uint8_t c : doc.ownCharacters)
        if (c < doc.kingdomCount)
            kings.push_back(c);
    std::string heading = format("%-55s", "           SAGE DISCOVERIES");
    for (int k : kings)
        appendFormat(heading, "%02d ", k);
    doc.resultsText.emplace_back();
    doc.resultsText.push_back(heading);
    doc.resultsText.emplace_back();
    bool any = false;
    for (int d : kDiscoveryDisplayOrder) {
        uint32_t known = doc.discovery(d).knownBy;
        // This asks whether any kingdom knows the discovery, not just the player's kings, so a row
        // without a single "y" is possible.
        if (known == 0)
            continue;
        any = true;
        std::string row = format("%-55s", word(discoveryDisplayText(d)).c_str());
        for (int k : kings)
            row += (k < 32 && (known & (1u << k))) ? " y " : "   ";
        doc.resultsText.push_back(std::move(row));
    }
    if (!any)
        doc.resultsText.emplace_back("None at present.");
}

void appendKingdomSummaries(GameDocument& doc)
{
    std::vector<std::string>& out = doc.resultsText;
    out.emplace_back();
    out.emplace_back("           KINGDOM SUMMARIES");
    out.emplace_back();
    out.emplace_back("  # Home  Tax Name");
    int kingdoms = std::min<int>(doc.kingdomCount, kKingdomSlots);
    for (int k = 0; k < kingdoms; ++k) {
        int tax = 0;
        // Both ends of the region are inclusive and are cut to the map, since the bounds may reach
        // beyond it.
        for (int x = std::max<int>(doc.xFirst, 0); x <= std::min<int>(doc.xLast, kMapColumns - 1); ++x)
            for (int y = std::max<int>(doc.yFirst, 0); y <= std::min<int>(doc.yLast, kMapRows - 1); ++y) {
                const Province& p = doc.province(x, y);
                if (p.owner == k)
                    tax += p.tax < 0 ? -1 - p.tax : p.tax;
            }
        const Kingdom& kingdom = doc.kingdom(k);
        const char* king = doc.character(k).name.c_str();
        bool homeKnown = std::find(doc.presentFeatures.begin(), doc.presentFeatures.end(), k) != doc.presentFeatures.end();
        if (homeKnown) {
            const Feature& home = doc.feature(k);
            out.push_back(format("%3d %02d%02d %4d %s %s %s", k, home.x + 1, home.y + 1, tax, kingdom.title.c_str(), king,
                                 kingdom.secondName.c_str()));
        } else {
            out.push_back(format("%3d  ??  %4d %s %s %s", k, tax, kingdom.title.c_str(), king, kingdom.secondName.c_str()));
        }
    }
}

}  // namespace

const char* ordinalSuffix(int n)
{
    int m100 = n % 100;
    // The remainder keeps the sign of n, so it is made positive for the tests below; doing this
    // after the division also avoids negating the smallest int.
    if (m100 < 0)
        m100 = -m100;
    // Has to come before the last digit is looked at: 112 leaves 12 and gives "th", while 122
    // leaves 22 and gives "nd".
    if (m100 >= 11 && m100 <= 13)
        return "th";
    switch (m100 % 10) {
    case 1:
        return "st";
    case 2:
        return "nd";
    case 3:
        return "rd";
    default:
        return "th";
    }
}

std::string characterNameField(const GameDocument& doc, int c)
{
    const Character& ch = doc.character(c);
    std::string field(ch.name.view());
    size_t nameLength = field.size();
    field.resize(std::max<size_t>(15, nameLength), ' ');
    std::string number = format("(%d)", c);
    // The number follows the name after a space if both fit in 15 characters, else it is set
    // against the right edge and covers the end of the name. A name of 4 with "(12)" starts it at
    // 5; a name of 13 with "(3)" starts it at 12 and loses its last letter.
    size_t start = nameLength + number.size() + 1 <= 15 ? nameLength + 1 : 15 - number.size();
    field.replace(start, number.size(), number);
    // Longer names were kept whole until now; this cuts what lies beyond the number.
    field.resize(15);
    return format("%-15s %02d%02d ", field.c_str(), ch.x + 1, ch.y + 1);
}

void buildResultsText(GameDocument& doc, const ResultsOptions& options)
{
    std::vector<std::string>& out = doc.resultsText;
    out.clear();
    out.reserve(200);

    std::string head = format("qv%dt%d (Due %s. %d)     CHARACTERS", doc.gameNumber, doc.turn,
                              word(monthAbbreviation(doc.dueMonth)).c_str(), doc.dueDay);
    out.push_back(format("%-41s Pay   Modified Skills/Aptitudes", head.c_str()));
    out.emplace_back("                                           /    Combat     Magical    Special ");
    out.emplace_back("Character        Loc  Align Temp    Race  Ini TaMaNaArMe WhNeElPsIl DrThExSpSa");

    for (uint8_t c : doc.ownCharacters) {
        if (c >= kCharacterSlots)
            continue;
        // Own characters numbered below the kingdom count are the kings, and only they get a bonus
        // line, placed above their sheet.
        if (c < doc.kingdomCount && options.showDiscoveries)
            out.push_back(sageBonusLine(doc, c));
        appendCharacterSheet(doc, c, options);
    }

    std::vector<int> others = doc.otherCharactersInOrder();
    if (options.showHeroes && !others.empty()) {
        out.emplace_back();
        out.emplace_back("           OTHER CHARACTERS");
        out.emplace_back();
        for (int c : others)
            out.push_back(summaryLine(doc, c));
    }

    // Tested before the writer runs, so a list whose first army is broken still gets its heading,
    // followed by the message.
    if (!doc.visibleArmies.empty()) {
        out.emplace_back();
        out.emplace_back("           ARMIES");
        out.emplace_back();
        appendArmies(doc);
    }

    if (!doc.presentFeatures.empty()) {
        out.emplace_back();
        out.emplace_back("           FEATURES");
        out.emplace_back();
        out.push_back(format("%3s %-35s %-20s %s", "#", "Prov Provice Name and Feature", "Monster", "Treasure"));
        appendFeatures(doc);
    }

    if (options.showDiscoveries)
        appendDiscoveries(doc);

    // Must stay after the features, because a cut in their list decides which homes are shown as
    // known.
    appendKingdomSummaries(doc);
    out.emplace_back();
}

}  // namespace marl
