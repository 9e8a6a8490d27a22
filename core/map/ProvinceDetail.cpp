/*
 * Builds the province detail text by appending sections to one string: own leaders with the armies
 * they lead, unled armies, foreign heroes, then features. The army sections walk the same
 * visible-army list, and an army's leader, place and status decide where it is printed. A section
 * with nothing to report adds no heading either, so an empty result means that nothing was found.
 * Notes and the title are built separately, for callers to combine.
 */
#include "core/map/ProvinceDetail.h"

#include <algorithm>
#include <array>

#include "core/formats/ResultsText.h"
#include "core/model/GameDocument.h"
#include "core/model/Vocabulary.h"
#include "core/support/Format.h"

namespace marl {

namespace {

constexpr const char* kArmyIndent = "       ";

bool isAt(const Character& ch, int x, int y) { return ch.x == x && ch.y == y; }

// Makes a terminated copy, because %s needs a terminating zero and a string_view does not promise
// one. A temporary used as word(...).c_str() lives until the end of the formatting call.
std::string word(std::string_view text) { return std::string(text); }

// The army's number, suffix, race, Skeletal marker and type: "812th Elf Bowmen".
std::string armyDescription(int a, const Army& army)
{
    std::string race = word(mapRaceAbbreviation(army.race));
    std::string marker = word(skeletalMarker(army.status));
    std::string type = word(armyTypeShort(army.type));
    // Only the race gets a blank from the format, so a missing race drops that blank too. Any gap
    // before the marker or the type has to come with their own text.
    if (race.empty())
        return format("%d%s%s%s", a, ordinalSuffix(a), marker.c_str(), type.c_str());
    return format("%d%s %s%s%s", a, ordinalSuffix(a), race.c_str(), marker.c_str(), type.c_str());
}

// An army line with its experience in front: "       Vet 812th Elf Bowmen".
void appendArmyWithExperience(std::string& text, int a, const Army& army)
{
    appendFormat(text, "%s%s %s\r\n", kArmyIndent, word(experienceShort(army.experience)).c_str(),
                 armyDescription(a, army).c_str());
}

// Calls f(a, army) for every valid army of visibleArmies, in list order.
template <class F>
void forEachVisibleArmy(const GameDocument& doc, F f)
{
    // The range test comes before doc.army(a), so a number outside the army slots is skipped and
    // never used as an index.
    for (int16_t a : doc.visibleArmies)
        if (a >= 0 && a < kArmySlots)
            f(static_cast<int>(a), doc.army(a));
}

void appendOwnLeader(std::string& text, const GameDocument& doc, int c)
{
    const Character& ch = doc.character(c);
    appendFormat(text, "L%d", c);
    int k = doc.kingdomOfCharacter(c);
    // The kingdom number is added only when it says something new: not for a character who bears
    // the kingdom's own number, nor for the player's kingdom. With kingNumber 3, leader 40 of
    // kingdom 3 prints "L40", and of kingdom 5 "L40:5" if kingdomCount is above 5.
    if (k != c && k < doc.kingdomCount && k != doc.kingNumber)
        appendFormat(text, ":%d", k);
    appendFormat(text, " %s ", ch.name.c_str());

    // Skill numbers are sorted rather than levels, so that each level can still be matched with
    // its name and training values afterwards. The stable sort leaves complete ties in
    // skill-number order.
    std::array<int, kSkillCount> order{};
    std::array<int, kSkillCount> level{};
    for (int s = 0; s < kSkillCount; ++s) {
        order[static_cast<size_t>(s)] = s;
        level[static_cast<size_t>(s)] = doc.effectiveSkill(c, s);
    }
    // Strongest first; a skill raised more by training goes before an equal one raised less.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        int la = level[static_cast<size_t>(a)], lb = level[static_cast<size_t>(b)];
        if (la != lb)
            return la > lb;
        return ch.modifiedSkills[static_cast<size_t>(a)] > ch.modifiedSkills[static_cast<size_t>(b)];
    });
    // Skill 1 is counted twice here and once more in the loop when its level is positive. With
    // skill 1 at 2 and one other skill at 3, the result is 4 + 2 + 3 = 9.
    int initiative = 2 * level[1];
    for (int s : order) {
        int l = level[static_cast<size_t>(s)];
        if (l <= 0)
            continue;
        // The mark shows training, while the printed number is the effective level. A skill of 2
        // modified to 3 gets "+", one modified to 4 gets "*", and no gain gives no mark.
        int raised = ch.modifiedSkills[static_cast<size_t>(s)] - ch.skills[static_cast<size_t>(s)];
        const char* mark = raised == 1 ? "+" : (raised >= 2 ? "*" : "");
        appendFormat(text, "%s=%d%s ", word(skillHead(s)).c_str(), l, mark);
        initiative += l;
    }
    appendFormat(text, "Ini=%d\r\n", initiative);

    // Armies are matched by leader number alone; their own coordinates are not compared.
    forEachVisibleArmy(doc, [&](int a, const Army& army) {
        if (army.leader == c)
            appendArmyWithExperience(text, a, army);
    });
}

// The armies nobody leads, garrisons (status 1 and 3) and mercenaries (status 2) each under
// their own heading.
void appendUnledArmies(std::string& text, const GameDocument& doc, int x, int y)
{
    struct Group {
        const char* heading;
        bool (*holds)(int status);
    };
    // The table order is the output order. The army list is walked once per group, so garrisons
    // come before mercenaries however the list mixes them.
    static constexpr Group kGroups[] = {
        {"Garrison\r\n", [](int status) { return status == 1 || status == 3; }},
        {"Mercenary\r\n", [](int status) { return status == 2; }},
    };
    for (const Group& group : kGroups) {
        bool headed = false;
        forEachVisibleArmy(doc, [&](int a, const Army& army) {
            // A leader value below NONE_REF means that the army is led, and it is then left to its
            // leader's entry.
            if (army.x != x || army.y != y || army.leader < NONE_REF || !group.holds(army.status))
                return;
            if (!headed)
                text += group.heading;
            headed = true;
            appendArmyWithExperience(text, a, army);
        });
    }
}

// Unlike an own leader, a foreign hero shows the plain stored skills in skill-number order,
// without training marks or initiative, and the armies carry no experience word.
void appendForeignHero(std::string& text, const GameDocument& doc, int c)
{
    const Character& ch = doc.character(c);
    // Status 0 gives the small letter, which also suppresses the kingdom number below.
    char letter = ch.status == 0 ? 'h' : 'H';
    appendFormat(text, "%c%d", letter, c);
    int k = doc.kingdomOfCharacter(c);
    if (letter == 'H' && k != c && k < doc.kingdomCount)
        appendFormat(text, ":%d", k);
    appendFormat(text, " %s ", ch.name.c_str());
    for (int s = 0; s < kSkillCount; ++s)
        if (int l = ch.skills[static_cast<size_t>(s)]; l != 0)
            appendFormat(text, "%s=%d ", word(skillHead(s)).c_str(), l);
    text += "\r\n";
    forEachVisibleArmy(doc, [&](int a, const Army& army) {
        if (army.leader == c)
            appendFormat(text, "%s%s\r\n", kArmyIndent, armyDescription(a, army).c_str());
    });
}

// The name of the treasure feature f guards (item f), or empty when the item's kind lies
// outside the treasure table.
std::string guardedTreasure(const GameDocument& doc, int f)
{
    if (f < 0 || f >= kItemSlots)
        return {};
    // The feature number doubles as the item number. An empty result is a valid answer, which the
    // caller words as unknown riches.
    int kind = doc.item(f).kind;
    if (kind < 0 || kind >= kTreasureKinds)
        return {};
    return doc.treasureName(kind).str();
}

void appendFeatures(std::string& text, const GameDocument& doc, int x, int y)
{
    bool headed = false;
    for (uint8_t f : doc.presentFeatures) {
        // A byte can hold numbers beyond the feature table, so this test must precede the array
        // access.
        if (f >= kFeatureSlots)
            continue;
        const Feature& feature = doc.features[f];
        if (feature.x != x || feature.y != y)
            continue;
        if (!headed)
            text += "Features\r\n";
        headed = true;
        std::string kind = word(featureKindName(feature.kind));
        // Without a monster the feature counts as looted: it gets a small "f" and its treasure is
        // not looked up.
        if (feature.monster == NO_MONSTER) {
            appendFormat(text, "%sf%d The %s has been sacked and looted\r\n", kArmyIndent, f, kind.c_str());
            continue;
        }
        std::string monster = word(monsterName(feature.monster));
        // The result may be empty, so empty() has to be tested before front(), which is undefined
        // on an empty string.
        std::string treasure = guardedTreasure(doc, f);
        // A treasure kind the table does not hold is as unknown as a "?" name.
        if (treasure.empty() || treasure.front() == '?')
            appendFormat(text, "%sF%d The %s of the %s who gaurds unknown riches\r\n", kArmyIndent, f, kind.c_str(),
                         monster.c_str());
        else
            appendFormat(text, "%sF%d The %s of the %s who gaurds the %s\r\n", kArmyIndent, f, kind.c_str(),
                         monster.c_str(), treasure.c_str());
    }
}

}  // namespace

std::string provinceDetailText(const GameDocument& doc, int x, int y)
{
    std::string text;
    if (!GameDocument::validProvince(x, y))
        return text;

    for (uint8_t c : doc.ownCharacters)
        if (doc.validCharacter(c) && isAt(doc.characters[c], x, y))
            appendOwnLeader(text, doc, c);

    appendUnledArmies(text, doc, x, y);

    int owner = doc.province(x, y).owner;
    // The loop end is capped at the table size, so a larger maxCharacters cannot carry it past the
    // slots.
    int characterEnd = std::min(doc.maxCharacters, kCharacterSlots);
    for (int c = 0; c < characterEnd; ++c) {
        // The character whose number equals the province's owner is left out, as are the player's
        // own characters and others of the player's kingdom.
        if (!isAt(doc.character(c), x, y) || doc.isOwnCharacter(c) || c == owner ||
            doc.kingdomOfCharacter(c) == doc.kingNumber)
            continue;
        appendForeignHero(text, doc, c);
    }

    appendFeatures(text, doc, x, y);
    return text;
}

std::string provinceNoteLines(const GameDocument& doc, int x, int y)
{
    std::string text;
    if (!GameDocument::validProvince(x, y))
        return text;
    if (const Note* n = doc.notes.find(NoteSubject::Province, provinceIndex(x, y)))
        appendFormat(text, "Note: %s\r\n", n->text.c_str());
    // The character number is validated before its position is read, because the order of the &&
    // tests protects the lookup.
    for (const Note& n : doc.notes.notes)
        if (n.subject == NoteSubject::Character && doc.validCharacter(n.id) && isAt(doc.character(n.id), x, y))
            appendFormat(text, "Note on %s: %s\r\n", doc.character(n.id).name.c_str(), n.text.c_str());
    return text;
}

std::string provinceDetailTitle(const GameDocument& doc, int x, int y)
{
    // Coordinates count from 0 but ids from 1, so x = 13, y = 2 gives "(1403)".
    return format("%s (%02d%02d)", doc.provinceName(x, y).c_str(), x + 1, y + 1);
}

}  // namespace marl
