#include "tests/support/AllyFixtures.h"

namespace marl::testing {

namespace {

TurnFileDescription baseTurn(uint8_t king)
{
    TurnFileDescription s;
    s.kingNumber = king;
    s.turn = 5;
    s.gameNumber = 12;
    s.kingdomCount = 12;
    s.characterCount = 15;
    s.featureCount = 40;
    s.itemCount = 40;
    for (int k = 0; k < 12; ++k)
        s.characterNames.push_back("King" + std::to_string(k));
    s.statuses.assign(251, 7);
    return s;
}

CharacterRecord record(uint8_t c, uint8_t kingdom, uint8_t x, uint8_t y)
{
    CharacterRecord r;
    r.number = c;
    r.kingdom = kingdom;
    r.x = x;
    r.y = y;
    return r;
}

ArmyRecord located(uint8_t x, uint8_t y, uint8_t leader, uint8_t race, uint8_t type, uint8_t experience, uint8_t status)
{
    ArmyRecord a;
    a.race = race;
    a.type = type;
    a.experience = experience;
    a.firstStatus = 1;
    a.x = x;
    a.y = y;
    a.leader = leader;
    a.status = status;
    return a;
}

}  // namespace

TurnFileDescription playerTurnForMerge()
{
    TurnFileDescription s = baseTurn(3);
    s.characterNames.resize(17);
    s.characterNames[12] = "Brann";       // the player's hero
    s.characterNames[13] = "Corin";       // foreign, seen, kingdom unknown
    s.characterNames[14] = "Dagny";       // foreign, known to serve kingdom 7
    s.characterNames[15] = "Newcomer";    // the next new character, the player's
    s.characterNames[16] = "Edric";       // foreign, no place known, orders in the file

    CharacterRecord king = record(3, 3, 4, 6);
    king.skills[0] = 4;
    king.firstPhase = 0;
    king.lastPhase = 4;
    s.characters.push_back(king);
    CharacterRecord brann = record(12, 3, 4, 6);
    brann.skills[0] = 2;
    brann.temperament = 1;
    brann.firstPhase = 0;
    brann.lastPhase = 4;
    brann.actions = {0, 19, 19, 19, 19};
    s.characters.push_back(brann);
    s.characters.push_back(record(14, 7, 10, 10));
    s.characters.push_back(record(15, 3, 4, 6));
    CharacterRecord edric = record(16, 254, 255, 255);
    edric.firstPhase = 0;
    edric.lastPhase = 4;
    edric.actions = {0, 0, 19, 19, 19};
    s.characters.push_back(edric);
    s.locatedCharacters.push_back({13, 9, 9});
    s.statuses[3] = 4;
    s.statuses[12] = 4;
    s.statuses[14] = 4;
    s.statuses[15] = 4;
    s.payBlock[12] = 30;

    ProvinceRecord arden{.x = 4, .y = 6, .name = "Arden", .terrain = 0, .race = 0, .infoLevel = 100, .owner = 3};
    arden.tax = 9;
    arden.armyTypes = {1, 2};
    s.provinces.push_back(arden);
    // Seen, owner not known.
    s.provinces.push_back({.x = 5, .y = 6, .name = "Brenmark", .terrain = 0, .infoLevel = 50, .owner = 254});
    // Known to belong to kingdom 5.
    s.provinces.push_back({.x = 6, .y = 6, .name = "Tollmark", .terrain = 3, .infoLevel = 50, .owner = 5});
    s.setTax(6, 6, 4);
    s.setTax(4, 6, 9);

    s.features.push_back({.number = 3, .x = 4, .y = 6, .kind = 11});
    s.items.push_back({.number = 30, .kind = 5, .holder = 12, .name = "Staff of Light"});

    s.armies.resize(6);
    s.armies[1] = located(4, 6, 3, 0, 3, 2, 4);    // the player's own host
    s.armies[2] = located(10, 10, 14, 0, 2, 1, 4); // led by the ally's hero, not listed
    s.armies[4] = located(9, 9, 17, 3, 10, 2, 4);  // led by someone of no known kingdom
    // 0, 3 and 5 are reported without a place

    s.discoveries.push_back({2, "Pony Express"});

    s.trailer.present = true;
    std::array<uint8_t, 450> islands;
    islands.fill(6);
    islands[13 * 15 + 13] = 2;
    s.trailer.islandTerrains = islands;
    return s;
}

TurnFileDescription allyTurnForMerge(uint8_t ally)
{
    TurnFileDescription s = baseTurn(ally);
    s.armyCount = 7;
    s.characterNames.resize(18);
    s.characterNames[ally] = "Queen Seven";
    s.characterNames[12] = "Ldr-12";          // the ally knows Brann only as a leader
    s.characterNames[13] = "Corin the Bold";
    s.characterNames[14] = "Dagny";
    s.characterNames[15] = "Not Yet";         // the player's next new character
    s.characterNames[16] = "Edric";
    s.characterNames[17] = "Fenna";

    CharacterRecord queen = record(ally, ally, 11, 11);
    queen.skills[0] = 5;
    queen.modifiedSkills[0] = 8;
    queen.temperament = 2;
    queen.alignment = 3;
    s.characters.push_back(queen);
    CharacterRecord brann = record(12, 3, 5, 5);  // the ally's view of the player's hero
    brann.skills[0] = 9;
    brann.temperament = 3;
    s.characters.push_back(brann);
    s.characters.push_back(record(252, ally, 1, 1));  // no such character: read and dropped
    CharacterRecord corin = record(13, ally, 9, 8);
    corin.skills[1] = 4;
    corin.temperament = 2;
    s.characters.push_back(corin);
    CharacterRecord edric = record(16, ally, 2, 2);
    edric.alignment = 4;
    s.characters.push_back(edric);
    s.locatedCharacters.push_back({17, 3, 3});
    s.locatedCharacters.push_back({12, 0, 0});
    s.statuses[ally] = 4;
    s.statuses[12] = 0;
    s.statuses[13] = 4;
    s.statuses[16] = 4;
    s.races.assign(251, 0);
    s.races[12] = 5;
    s.payBlock[12] = 99;
    s.payBlock[20] = 50;
    s.titles.assign(12, "");
    s.titles[ally] = "Queendom";

    // A record outside the map, with an over-long name: read in full and dropped.
    s.provinces.push_back({.x = 40, .y = 3, .name = std::string(60, 'x'), .terrain = 2});
    // Arden is the player's: the ally's owner byte for it is not taken.
    s.provinces.push_back({.x = 4, .y = 6, .name = "Arden", .terrain = 0, .owner = 9});
    // The ally's own provinces: exact taxes and army types.
    ProvinceRecord brenmark{.x = 5, .y = 6, .name = "Brenmark", .terrain = 0, .race = 1, .infoLevel = 100, .owner = ally};
    brenmark.tax = 12;
    brenmark.armyTypes = {2, 4};
    s.provinces.push_back(brenmark);
    ProvinceRecord tollmark{.x = 6, .y = 6, .name = "Tollmark Vale", .terrain = 3, .owner = ally};
    tollmark.tax = 20;
    tollmark.armyTypes = {5, 6};
    s.provinces.push_back(tollmark);
    // Seen by the ally only, owned by kingdom 8; the name is longer than a province name holds.
    s.provinces.push_back({.x = 7, .y = 6, .name = "Marrowdeep of the Long Name Indeed", .terrain = 4, .owner = 8});
    s.setTax(8, 6, 5);  // the player has 0 here
    s.setTax(4, 6, 2);  // the player has 9 here

    s.features.push_back({.number = 240, .x = 1, .y = 1});  // outside the table
    s.features.push_back({.number = 20, .x = 5, .y = 6, .monster = 10, .kind = 4});
    s.features.push_back({.number = 3, .x = 4, .y = 6, .kind = 11});
    s.items.push_back({.number = 252, .kind = 7, .holder = ally, .name = "Lost"});
    s.items.push_back({.number = 30, .kind = 5, .holder = 20, .name = "Other Staff"});
    s.items.push_back({.number = 31, .kind = 6, .holder = ally, .name = "Bone Wand"});

    s.armies.resize(7);
    s.armies[0] = located(11, 11, ally, 1, 5, 3, 4);  // placeless for the player: taken
    s.armies[1] = located(4, 6, 3, 2, 2, 5, 4);       // the player's own host: not taken
    s.armies[2] = located(10, 11, 14, 6, 14, 4, 4);   // led by the ally's hero: taken
    s.armies[3] = located(5, 6, 254, 0, 0, 2, 4);     // a garrison in the ally's province
    s.armies[4] = located(9, 8, 17, 3, 10, 4, 4);     // the player has it placed: not taken
    s.armies[6] = located(1, 1, ally, 0, 1, 1, 4);    // the player has no army 6 at all
    // 5 is placeless in the ally's file too

    s.discoveries.push_back({70, "Nothing"});
    s.discoveries.push_back({2, "Pony Express"});
    s.discoveries.push_back({5, "Sextant"});

    s.ownKingdom.vote = 4;
    s.ownKingdom.movesWord0 = 1;
    s.ownKingdom.movesWord1 = 2;
    s.ownKingdom.movesWord2 = 3;
    s.ownKingdom.treatMask = 0xFF;
    s.ownKingdom.breakMask = 0x0F;

    s.trailer.armyTypes.push_back({5, 6, {3, 15}});
    s.trailer.characterKingdoms.push_back({13, ally});
    std::array<uint8_t, 450> islands;
    islands.fill(6);
    islands[12 * 15 + 12] = 3;
    s.trailer.islandTerrains = islands;
    HeraldryEntry heraldry;
    heraldry.kingdom = ally;
    heraldry.record[121] = 4;
    s.trailer.heraldry.push_back(heraldry);
    return s;
}

}  // namespace marl::testing
