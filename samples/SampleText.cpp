// The moderator's printed results of turn 4 for Dunmere: what the player read last turn, and what
// the results window shows beside the turn-5 file.
#include <string>
#include <vector>

#include "core/support/Format.h"
#include "samples/SampleWorld.h"

namespace marl::sample {

namespace {

// Returns the first province listed at the place, or the fallback words when the world has none
// there, so a sentence built with it stays whole.
std::string provinceAt(const SampleWorld& w, int x, int y)
{
    for (const ProvinceInfo& p : w.provinces)
        if (p.x == x && p.y == y)
            return p.name;
    return "the wilds";
}

// Compares the text of the names, which must match exactly. An unknown name gives -1, and that
// number would be printed in the results.
int characterNumber(const SampleWorld& w, const char* name)
{
    for (size_t i = 0; i < w.heroes.size(); ++i)
        if (std::string(w.heroes[i].name) == name)
            return kKingdoms + static_cast<int>(i);
    return -1;
}

// Covers races 0 to 3; the list of heroes for hire passes over higher ones, which have no name
// here.
const char* const kRaces[] = {"Human", "Elf", "Dwarf", "Orc"};
// Indexed by skill level from 1 to 4. The entries end in a space because the skill's name follows
// directly.
const char* const kFame[] = {"", "well known for ", "famous for ", "renowned for ", "world-famous for "};
// The order is that of the skill numbers 0 to 14, as HeroInfo's mainSkill is used as the index.
const char* const kSkills[] = {"Tactics", "Marches", "Navigation", "Archery", "Meleeing", "White Magic",
                               "Necromancy", "Element Magic", "Psychic Magic", "Illusions", "Druidism",
                               "Thievery", "Exploring", "Spying", "Sageness"};

}  // namespace

// Returns the lines without line ends. Most of the wording is fixed, but province names and
// character numbers are looked up in the world, so they follow when a province is renamed or the
// hero list is reordered. The people named here must exist in the world under the same spelling.
std::vector<std::string> sampleResultsText(const SampleWorld& w)
{
    std::vector<std::string> t;
    auto line = [&](const std::string& s) { t.push_back(s); };
    const std::string rule(78, '=');
    std::string home = provinceAt(w, 8, 5);

    line(rule);
    line("                       RESULTS OF TURN 4  -  GAME 12");
    line("                  Orders for turn 5 are due by March 15th, 1996");
    line(rule);
    line("");
    line("Kingdom of Dunmere #3");
    line("  King Dunmere the Steadfast, Keeper of " + home);
    line("");
    line("");
    line("  TREASURY");
    line("  Gold in treasury:  18450");
    line("  Expected Revenues: 6210");
    line("  Expected Expenses: 4875");
    line("");
    line("  EVENTS OF THE TURN");
    line("");
    line(format("  Phase 1: Aelric Vane (%d) rode out of %s with the king's cavalry.",
                characterNumber(w, "Aelric Vane"), home.c_str()));
    line(format("  Phase 2: Maud Ferrow (%d) searched the ruins near %s and found nothing.",
                characterNumber(w, "Maud Ferrow"), provinceAt(w, 9, 6).c_str()));
    // 0805 is the place (7, 4) as players read it, counted from 1 with two digits each for column
    // and row. It is plain text, so it has to be changed together with the coordinates in the call
    // below.
    line(format("  Phase 3: Tobin Reed (%d) spied on %s (0805).", characterNumber(w, "Tobin Reed"),
                provinceAt(w, 7, 4).c_str()));
    line(format("  Phase 4: Sir Piers (%d) fell defending %s.", characterNumber(w, "Sir Piers"),
                provinceAt(w, 9, 7).c_str()));
    line("  Phase 5: The royal sage completed the study of Macadam Roads.");
    line("");
    // The same notation for (7, 5), which is also the place named in the attack below.
    line(format("  BATTLE AT %s (0806)", provinceAt(w, 7, 5).c_str()));
    line(format("  Karg Ironjaw (%d) of Kingdom #9 attacked the garrison of %s.",
                characterNumber(w, "Karg Ironjaw"), provinceAt(w, 7, 5).c_str()));
    line("");
    // The armies and the battle drawing are fixed text, not taken from w.armies; a change to the
    // world's armies does not show here.
    line("                            ATTACKING ARMY");
    line("   Karg Ironjaw leads the host of Jorvath");
    line("   33rd Vet Orc Wargs, 1400 men,");
    line("   34th Avg Orc Axemen, 900 men");
    line("     +++  +++ 9     +++  +++ 9     ###  ### 9");
    line("     ###  ### 9     +++  +++ 9");
    line("");
    line("     ***  *** 3     ***  *** 3     ***  *** 3");
    line("     ===  === 3");
    line("   Garrison of Dunmere: 26th Avg Garrison, 600 men");
    line("                            DEFENDING ARMY");
    line("  The attackers were thrown back with heavy losses. Jorvath's warband");
    line("  withdrew to the hills, but it remains within Dunmere's borders.");
    line("");
    line("  HEROES SEEKING EMPLOYMENT");
    line("");
    // Heroes with status 2 are the ones offered for hire, in the order of the world.
    for (size_t i = 0; i < w.heroes.size(); ++i) {
        const HeroInfo& h = w.heroes[i];
        if (h.status != 2 || h.race > 3)
            continue;
        // Counted over the whole hero list, including those passed over, so that the number agrees
        // with characterNumber.
        int c = kKingdoms + static_cast<int>(i);
        std::string who = format("  %s (%d), lodging at %s,", h.name, c, provinceAt(w, h.x, h.y).c_str());
        // Brings the level into 1 to 4: a 0 reads as "well known for" and a 7 as "world-famous
        // for". The empty first entry of kFame is never used.
        int level = h.mainLevel < 1 ? 1 : h.mainLevel > 4 ? 4 : h.mainLevel;
        // The first part is padded to 43 characters so that the descriptions line up. A longer one
        // is not cut but pushes its description to the right.
        line(format("%-43s a %s %s%s", who.c_str(), kRaces[h.race], kFame[level], kSkills[h.mainSkill]));
        line(format("  (who, we hear, desires to enter thy Majesty's service for %d gold)", h.pay));
    }
    line("");
    line("  DIPLOMATIC MESSAGES");
    line("");
    line("Kingdom of Brightwater #1");
    line("  Queen Brightwater sends greetings to her friend in Dunmere, and asks");
    line("  that the fords of the Narrows stay open to her merchants.");
    line("Kingdom of Jorvath #9");
    line("  The Warlord demands tribute of 2000 gold, or the raids will go on.");
    line("");
    line("GENERAL INTELLIGENCE REPORT");
    line("");
    line("Kingdom of Feldgrave (#5)");
    // The places are given by coordinates and the heroes by name in the text, so a hero moved in
    // the world is still reported here at the old spot.
    line(format("  Spies:  In spring, Vesna the Red was seen riding hard towards %s.",
                provinceAt(w, 13, 6).c_str()));
    line(format("  From the border forts: Feldgrave's banners fly over %s.", provinceAt(w, 15, 6).c_str()));
    line("Kingdom of Jorvath (#9)");
    line(format("  Scouts:  In late summer, Karg Ironjaw led a warband out of %s.",
                provinceAt(w, 5, 5).c_str()));
    line(format("  Scouts:  In fall, Draven Mork was seen near %s.", provinceAt(w, 4, 4).c_str()));
    line("Kingdom of Corvane (#2)");
    line(format("  Travellers:  In early summer, Lady Morwen was seen at %s.", provinceAt(w, 7, 8).c_str()));
    line("");
    line(rule);
    line("                         END OF RESULTS FOR DUNMERE");
    line(rule);
    return t;
}

}  // namespace marl::sample
