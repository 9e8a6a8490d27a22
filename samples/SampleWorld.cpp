/*
 * Builds the invented game world as plain data: a hand-drawn terrain map and tables of kingdoms
 * and heroes, from which provinces, armies, features and items are worked out. The stages of
 * buildSampleWorld depend on one another: the homes decide which provinces are reported and who
 * owns them, provinces decide where features may lie, and features supply the first items. Random
 * details come from three dice with fixed seeds, one each for provinces, armies and features, so
 * the number and order of rolls is part of the result. Records refer to each other by number,
 * which for kingdoms and heroes follows from their place in the tables.
 */
#include "samples/SampleWorld.h"

#include <cstdlib>
#include <stdexcept>

#include "core/support/Format.h"

namespace marl::sample {

namespace {

// Rows of the world, y = 0..14, each 30 columns.  P plain, D desert, J jungle, F forest,
// M mountain, ~ sea, S swamp, L lava; a lower-case letter is a sea province with an island.
const char* const kMap[kRows] = {
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~FFPPM~~~~~~~~~~PPFFM~~~~~~~~",
    "~FFPPMMP~~~f~~~PPPFFMMP~~~~~~~",
    "~FPPPPMPP~~~~~PPDDPFFMPP~~p~~~",
    "~~PPSPPPPF~~~PPDDDPPFMMPP~~~~~",
    "~~PPSSPFFFF~~PPDDPPPPMMPPF~~~~",
    "~~~PPPFFFMMF~~PPPPJJPPMPPFF~~~",
    "~~~~PPFFMMLMP~~PPJJJJPPPPFF~~~",
    "~~~~~PPPMMMPPP~~~PJJJPPPFF~~~~",
    "~~m~~PPPPPPPPP~~~~PJJPPSSF~~~~",
    "~~~~~~PPDDPPPF~~~~~PPPPSSS~~~~",
    "~~~~~~~PDDDPF~~~d~~~PPPP~~~~~~",
    "~~~~~~~~PPPP~~~~~~~~~PP~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
};

// A character without a case of its own, '~' included, gives 5, the code that the rest of the file
// tests for sea. A mistyped letter in the map therefore becomes sea without an error.
int terrainOf(char c)
{
    switch (c) {
    case 'P': case 'p': return 0;
    case 'D': case 'd': return 1;
    case 'J': case 'j': return 2;
    case 'F': case 'f': return 3;
    case 'M': case 'm': return 4;
    case 'S': case 's': return 7;
    case 'L': case 'l': return 8;
    default: return 5;
    }
}

// A small deterministic generator, so that the sample is the same on every machine.
struct Dice {
    // Unsigned, so that the multiplication in roll wraps modulo 2^32 by definition; a signed type
    // would overflow.
    uint32_t state;
    // Advances the state and returns 0 to n - 1; n must be positive, since the result is a
    // remainder by n. The upper 16 bits are used because the low bits of such a generator repeat
    // in short cycles. With state 77, roll(10) moves the state to 3366307586, whose upper half is
    // 51365, and returns 5.
    int roll(int n)
    {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) % static_cast<uint32_t>(n));
    }
};

// The province names below are picked with the literal sizes 28, 18 and 12 of these three tables.
// If a table shrinks, its number must shrink too, or the index runs past the end.
const char* const kFirst[] = {"Ash", "Bel", "Cor", "Dun", "Elm", "Fen", "Gar", "Hol", "Ir", "Kel",
                              "Lor", "Mar", "Nor", "Oak", "Pen", "Quar", "Ros", "Stan", "Tor", "Ul",
                              "Ven", "Wes", "Yar", "Thorn", "Brack", "Cal", "Drum", "Ember"};
const char* const kLast[] = {"ford", "moor", "wick", "dale", "holt", "mere", "stead", "brook", "fell",
                             "gate", "haven", "field", "ridge", "wood", "croft", "march", "ley", "combe"};
const char* const kSeas[] = {"Mare Serenum", "the Grey Sea", "Oceanus Borealis", "Sound of Kell",
                             "the Narrows", "Mare Ignotum", "the Amber Sea", "Bay of Lorn",
                             "Oceanus Occidens", "Straits of Vey", "the Cold Water", "Gulf of Ostra"};

// Takes the column first although the map is indexed by row first. Nothing checks the range: x
// must be 0 to 29 and y 0 to 14.
bool isLand(int x, int y) { return terrainOf(kMap[y][x]) != 5; }

// Counts steps along columns and rows, with no diagonals: from (8, 5) to (18, 2) it is 10 + 3 =
// 13.
int distance(int x1, int y1, int x2, int y2) { return std::abs(x1 - x2) + std::abs(y1 - y2); }

}  // namespace

// Reads the map directly, so it also answers for provinces that the player's turn does not report.
// The caller must keep x and y inside the map.
int sampleTerrain(int x, int y) { return terrainOf(kMap[y][x]); }

// Throws std::logic_error if a map row has the wrong width or a home lies at sea, before any
// province is made. Names held as const char* point to string literals, so they stay valid in
// copies of the world.
SampleWorld buildSampleWorld()
{
    // The rows are plain pointers, so the compiler cannot check their length; a short row would
    // make kMap[y][x] read past its end.
    for (const char* row : kMap)
        if (std::string(row).size() != kColumns)
            throw std::logic_error("sample map row of the wrong width");

    SampleWorld w;
    // The position in this list is the kingdom's number, used below as province owner, army leader
    // and number of the home feature. Dunmere must stay at index 3 to match kKing.
    w.kingdoms = {
        {"Aldermoor", "King", "the Elder", 'M', 3, 2, 0, 1, 2},
        {"Brightwater", "Queen", "Silverhand", 'F', 18, 2, 1, 1, 3},
        {"Corvane", "Duke", "Blackcloak", 'M', 7, 9, 0, 5, 0},
        {"Dunmere", "King", "the Steadfast", 'M', 8, 5, 0, 3, 4},
        {"Eskarth", "Jarl", "Ironbrow", 'M', 21, 4, 2, 4, 1},
        {"Feldgrave", "Margrave", "the Grim", 'M', 15, 7, 3, 5, 0},
        {"Galmoor", "Empress", "of the Dawn", 'F', 24, 7, 0, 0, 2},
        {"Harrowby", "Prince", "the Fair", 'M', 10, 11, 1, 2, 3},
        {"Ismere", "Lady", "Tidewalker", 'F', 21, 10, 0, 3, 2},
        {"Jorvath", "Warlord", "Skullsplitter", 'M', 5, 5, 3, 6, 1},
    };
    // Only land provinces are given an owner below, so a kingdom with its home at sea would not
    // own its own home.
    for (const KingdomInfo& k : w.kingdoms)
        if (!isLand(k.homeX, k.homeY))
            throw std::logic_error(std::string("sample home at sea: ") + k.name);

    // Characters from number 10 on.  Statuses: 4 a hero in play, 2 a hero for hire, 1 a
    // provincial chieftain, 0 dead.
    w.heroes = {
        // Dunmere's own heroes
        {"Aelric Vane", 3, 8, 5, 4, 0, 1, 2, 12, 0, 3, 4, 2},
        {"Maud Ferrow", 3, 9, 6, 4, 0, 3, 1, 10, 12, 4, 13, 2},
        {"Tobin Reed", 3, 7, 4, 4, 2, 1, 2, 9, 4, 3, 3, 2},
        {"Sister Ysolde", 3, 8, 5, 4, 0, 0, 1, 14, 5, 4, 10, 1},
        {"Garrick Holt", 3, 10, 7, 4, 0, 3, 3, 11, 1, 4, 0, 2},
        {"Wenna of Kell", 3, 11, 5, 4, 1, 2, 1, 13, 2, 3, 12, 2},
        {"Osric the Lame", 3, 6, 6, 4, 0, 3, 0, 8, 11, 4, 13, 1},
        {"Brother Anselm", 3, 8, 6, 4, 0, 1, 1, 9, 14, 3, 5, 1},
        // foreign heroes the player has seen
        {"Vesna the Red", 5, 13, 6, 4, 3, 5, 3, 15, 4, 4, 0, 2},
        {"Karg Ironjaw", 9, 6, 5, 4, 3, 6, 3, 14, 4, 4, 3, 2},
        {"Lady Morwen", 2, 7, 8, 4, 0, 5, 1, 13, 6, 4, 8, 2},
        {"Halvard Sten", 4, 19, 4, 4, 2, 3, 2, 12, 0, 3, 2, 2},
        {"Ilsa Brightwater", 1, 17, 3, 4, 1, 1, 1, 12, 5, 3, 10, 2},
        {"Draven Mork", 9, 4, 4, 4, 3, 6, 3, 11, 4, 3, 0, 1},
        {"Coralie Dusk", 7, 10, 10, 4, 1, 2, 1, 11, 9, 3, 13, 2},
        {"Ulfgar", 0, 3, 3, 4, 2, 1, 2, 12, 3, 3, 0, 1},
        {"Sabeth Quill", 8, 20, 9, 4, 0, 3, 1, 10, 11, 4, 13, 2},
        {"Rhun the Hooded", 255, 12, 4, 4, 0, 4, 2, 10, 11, 3, 13, 1},
        {"Ottokar", 6, 24, 6, 4, 0, 1, 2, 13, 0, 4, 1, 2},
        {"Nessa Marr", 255, 14, 8, 4, 1, 2, 1, 10, 10, 3, 12, 1},
        // heroes for hire
        {"Berengar Tall", 254, 9, 8, 2, 0, 3, 2, 120, 4, 2, 4, 2},
        {"Finnick Sly", 254, 11, 6, 2, 0, 4, 1, 90, 11, 3, 13, 2},
        {"Thora Greyaxe", 254, 5, 7, 2, 2, 3, 3, 150, 3, 3, 4, 1},
        {"Elowen Fair", 254, 10, 3, 2, 1, 1, 1, 80, 10, 2, 12, 1},
        // provincial chieftains
        {"Chief Bragi", 254, 12, 9, 1, 0, 3, 2, 0, 4, 2, 0, 1},
        {"Chief Orla", 254, 4, 8, 1, 0, 2, 1, 0, 3, 2, 12, 1},
        {"Chief Grumm", 254, 13, 3, 1, 3, 4, 3, 0, 4, 3, 1, 1},
        // the dead
        {"Sir Piers", 3, 9, 7, 0, 0, 1, 2, 0, 4, 3, 0, 2},
        {"Agnes Coldwell", 5, 12, 7, 0, 0, 5, 1, 0, 6, 3, 13, 1},
        {"Jory Tanner", 2, 6, 9, 0, 0, 3, 2, 0, 11, 2, 13, 1},
        // heroes of other kingdoms whose whereabouts are unknown
        {"Aurek Vance", 4, 255, 255, 4, 0, 3, 2, 12, 0, 3, 2, 1},
        {"Mirela Sand", 6, 255, 255, 4, 1, 1, 1, 12, 7, 3, 8, 1},
        {"Torvald Ash", 8, 255, 255, 4, 2, 3, 3, 11, 4, 3, 0, 1},
        {"Ysra Kade", 1, 255, 255, 4, 0, 2, 1, 11, 12, 3, 13, 1},
    };

    // Provinces the turn file reports: everything within reach of Dunmere's lands and agents.
    Dice dice{20251218u};
    int seaName = 0;
    for (int x = 0; x < kColumns; ++x) {
        for (int y = 0; y < kRows; ++y) {
            // Columns 0 to 16 are reported in full; further east only a scattered pattern, column
            // 21, row 7 and the homes with their direct neighbours. Cell (20, 0) gives 140,
            // divisible by 4, and is kept; (20, 1) gives 143, has no home beside it and is left
            // out.
            bool known = x <= 16 || (x * 7 + y * 3) % 4 == 0 || x == 21 || y == 7;
            for (const KingdomInfo& k : w.kingdoms)
                if (distance(x, y, k.homeX, k.homeY) <= 1)
                    known = true;
            // A skipped cell takes no roll, so a change to the rule above also changes the names,
            // taxes and army types of the provinces after it.
            if (!known)
                continue;
            ProvinceInfo p;
            p.x = x;
            p.y = y;
            p.terrain = terrainOf(kMap[y][x]);
            char c = kMap[y][x];
            p.islandTerrain = (c >= 'a' && c <= 'z') ? terrainOf(static_cast<char>(c - 'a' + 'A')) : 6;
            if (p.terrain == 5)
                p.terrain = 5;
            bool land = p.terrain != 5;
            if (land || p.islandTerrain != 6) {
                p.name = std::string(kFirst[dice.roll(28)]) + kLast[dice.roll(18)];
            } else {
                // Sea names are dealt in turn and start again after the twelfth, so several
                // provinces can share one. No roll is used here.
                p.name = kSeas[seaName++ % 12];
            }
            // On land the race follows the terrain: forest 1, mountain 2, swamp 3, the rest 0. Sea
            // gets 7, or 8 when the next line rolls a 0, which it does for sea only.
            p.race = land ? (p.terrain == 3 ? 1 : p.terrain == 4 ? 2 : p.terrain == 7 ? 3 : 0) : 7;
            if (!land && dice.roll(6) == 0)
                p.race = 8;
            p.owner = 254;
            p.tax = 0;
            p.armyType0 = 15;
            p.armyType1 = 15;
            if (land) {
                int best = 99, owner = 254;
                for (size_t k = 0; k < w.kingdoms.size(); ++k) {
                    int d = distance(x, y, w.kingdoms[k].homeX, w.kingdoms[k].homeY);
                    // The strict comparison leaves a tie with the lower kingdom number.
                    if (d < best) { best = d; owner = static_cast<int>(k); }
                }
                // Beyond two steps from the nearest home the owner stays 254. Province (8, 7) is 2
                // steps from Dunmere and 3 from Corvane, so it belongs to kingdom 3.
                if (best <= 2)
                    p.owner = owner;
                // Dunmere's provinces get 6 to 19, other land 0 to 10.
                p.tax = (p.owner == kKing) ? 6 + dice.roll(14) : dice.roll(11);
                static const int kTypes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 17, 18};
                p.armyType0 = kTypes[dice.roll(12)];
                // One land province in three, on average, keeps 15 as its second type; the second
                // type is rolled only for the others.
                p.armyType1 = dice.roll(3) == 0 ? 15 : kTypes[dice.roll(12)];
            }
            // These are Dunmere's home coordinates written out again, so they must move with the
            // kingdom table. Brightwater's home at distance 13 still gets level 20, Eskarth's at
            // 14 gets 0.
            int d = distance(x, y, 8, 5);
            // The far west and east were last seen in earlier turns (the sample's history).
            p.infoLevel = p.owner == kKing ? 100 : d <= 4 ? 75 : d <= 8 ? 50 : d <= 13 ? 20 : 0;
            w.provinces.push_back(p);
        }
    }

    // Armies.  Number 255 has no record in the file, so numbering skips it.
    int next = 0;
    // Numbers are given in order of the calls, so an added call in the middle renumbers the armies
    // after it. Army 254 is followed by 256.
    auto add = [&](int leader, int x, int y, int race, int type, int exp, int status) {
        if (next == 255)
            ++next;
        w.armies.push_back({next++, leader, x, y, race, type, exp, status});
    };
    // the king's host and the heroes' commands
    add(3, 8, 5, 0, 6, 4, 4); add(3, 8, 5, 0, 3, 3, 4); add(3, 8, 5, 0, 1, 3, 4); add(3, 8, 5, 2, 2, 5, 4);
    add(10, 8, 5, 0, 5, 2, 4); add(10, 8, 5, 0, 5, 2, 4);
    add(11, 9, 6, 0, 4, 3, 4); add(11, 9, 6, 0, 4, 2, 4); add(11, 9, 6, 1, 1, 4, 4);
    // A leader is a character number, kKingdoms plus the index in the hero table: 14 is heroes[4],
    // Garrick Holt. The position is typed in again here and does not follow him if his entry
    // changes.
    add(14, 10, 7, 0, 7, 2, 4); add(14, 10, 7, 0, 6, 3, 4); add(14, 10, 7, 14, 5, 3, 4);
    add(14, 10, 7, 0, 2, 1, 4); add(14, 10, 7, 0, 3, 1, 4); add(14, 10, 7, 0, 1, 2, 4);
    add(14, 10, 7, 2, 2, 4, 4); add(14, 10, 7, 0, 8, 2, 4); add(14, 10, 7, 0, 9, 1, 4);
    add(15, 11, 5, 0, 14, 3, 4); add(15, 11, 5, 0, 14, 2, 4);
    add(16, 6, 6, 0, 18, 2, 4); add(16, 6, 6, 0, 13, 3, 4);
    add(17, 8, 6, 0, 11, 5, 4);
    add(12, 7, 4, 0, 12, 3, 4);
    // garrisons of Dunmere's provinces
    add(254, 8, 5, 0, 0, 3, 4); add(254, 9, 6, 0, 0, 2, 4); add(254, 7, 4, 0, 0, 2, 4);
    add(254, 8, 4, 0, 0, 1, 4); add(254, 9, 5, 0, 0, 1, 4);
    // a mercenary band and a skeletal host
    add(254, 11, 6, 3, 2, 3, 2); add(254, 11, 6, 3, 10, 2, 2);
    add(17, 8, 6, 0, 2, 1, 3);
    // Jorvath's raiders inside Dunmere's borders
    add(19, 7, 5, 3, 10, 3, 4); add(19, 7, 5, 3, 2, 2, 4);
    // the other kingdoms' armies: reported without a location, or somewhere the player
    // cannot see them
    Dice armyDice{77u};
    // Each pass adds one army, so the loop ends with next at 320 whatever the number of armies
    // listed above, as long as they stay below that.
    while (next < 320) {
        int leader = 254;
        int k = armyDice.roll(kKingdoms);
        // The player's own armies are all listed by hand; a roll of 3 goes to kingdom 0, which is
        // therefore drawn twice as often as the others.
        if (k == kKing)
            k = 0;
        if (armyDice.roll(3) != 0)
            leader = k;
        int type = armyDice.roll(23);
        if (type == 15)
            type = 1;
        if (armyDice.roll(2) == 0)
            add(leader, 254, 0, 0, type, armyDice.roll(6), 4);
        else
            add(leader, w.kingdoms[static_cast<size_t>(k)].homeX, w.kingdoms[static_cast<size_t>(k)].homeY,
                armyDice.roll(4), type, armyDice.roll(6), 4);
    }
    // One more than the highest number, not the size of the list: 320 numbers with 255 unused make
    // 319 armies.
    w.armyCount = next;

    // Features: 0..9 the kingdoms' home castles, then sites with monsters and treasures.
    static const char* const kTreasures[] = {
        "Sword of Dawn",     "Horn of Marching", "Tide Compass",   "Yew Longbow",    "Hammer of Dun",
        "Staff of Light",    "Bone Wand",        "Storm Rod",      "Mind Circlet",   "Mirror of Veils",
        "Oak Amulet",        "Shadow Cloak",     "Pathfinder Map", "Seeing Stone",   "Tome of Ages"};
    // Treasure kind 92 marks a feature without a treasure, which keeps the homes and their null
    // names out of the item list below.
    for (int k = 0; k < kKingdoms; ++k)
        w.features.push_back({k, w.kingdoms[static_cast<size_t>(k)].homeX, w.kingdoms[static_cast<size_t>(k)].homeY,
                              11, 60, 92, nullptr});
    Dice featureDice{4242u};
    int f = kKingdoms;
    for (const ProvinceInfo& p : w.provinces) {
        if (f >= 48)
            break;
        if (p.terrain == 5 && p.islandTerrain == 6)
            continue;
        // The roll stands first, so it is used up even for Dunmere's own provinces, which never
        // get a site.
        if (featureDice.roll(5) != 0 || p.owner == kKing)
            continue;
        int kind = featureDice.roll(31);
        int monster = featureDice.roll(8) == 0 ? 60 : featureDice.roll(60);
        // One roll serves as both item kind and index into kTreasures, so the table's order fixes
        // the kinds 0 to 14.
        int treasure = featureDice.roll(15);
        w.features.push_back({f, p.x, p.y, kind, monster, treasure, kTreasures[treasure]});
        ++f;
    }
    w.featureCount = f;

    // Items: the treasures of the features first (item f at feature f), then what heroes hold.
    for (const FeatureInfo& feat : w.features)
        if (feat.treasureKind != 92)
            w.items.push_back({feat.number, feat.treasureKind, 254, 1, feat.treasureName});
    // Held items are numbered from the feature count upwards, so they cannot collide with
    // treasures, which carry their feature's number.
    int item = w.featureCount;
    auto give = [&](int holder, int kind, int charges, const char* name) {
        w.items.push_back({item++, kind, holder, charges, name});
    };
    give(3, 0, 1, "Sword of Dawn");
    give(3, 4, 1, "Hammer of Dun");
    give(13, 18, 1, "Wand of Fire");
    give(13, 5, 1, "Staff of Light");
    give(11, 72, 3, "Healing Draught");
    give(12, 12, 1, "Pathfinder Map");
    give(15, 2, 1, "Tide Compass");
    give(17, 22, 1, "Rod of Sleep");
    give(14, 80, 5, "Flask of Oil");
    // A fixed total above the numbers in use: with at most 48 features and 9 held items, the
    // highest possible number is 56.
    w.itemCount = 120;

    w.discoveries = {{2, "Pony Express"}, {3, "Macadam Roads"}, {14, "Compass"}, {22, "Penicillin"},
                     {36, "Peanut Butter Sandwich"}, {40, "Ice Cream Cone"}, {8, "Strength Elixir"}};
    return w;
}

}  // namespace marl::sample
