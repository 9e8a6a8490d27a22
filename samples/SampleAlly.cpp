/*
 * Turns the shared sample world into the game as the kingdom kAllyKing sees it. buildAllyTurn
 * starts from the common turn header and adds characters, provinces, features, items, armies and
 * trailer data, keeping full detail for what is the ally's own and less for the rest.
 * buildAllyAuxText takes that description, writes it out as turn-file bytes, reads those back into
 * a fresh GameDocument and returns the auxiliary text made from it. The values come from the world
 * or from fixed arithmetic on positions and numbers, with no random source.
 */
#include "samples/SampleAlly.h"

#include <cstdlib>
#include <memory>
#include <span>

#include "core/formats/AuxFile.h"
#include "core/formats/TurnFileReader.h"
#include "core/model/GameDocument.h"
#include "core/support/UserInterface.h"
#include "samples/SampleTurn.h"
#include "tests/support/SilentUserInterface.h"

namespace marl::sample {

namespace {

namespace mt = marl::testing;

// Narrows without clamping: 300 becomes 44 and -1 becomes 255. The markers 254 and 255 used below
// pass through unchanged.
uint8_t u8(int v) { return static_cast<uint8_t>(v); }

// Steps along columns plus steps along rows: (3, 4) to (5, 3) is 2 + 1 = 3.
int distance(int x1, int y1, int x2, int y2) { return std::abs(x1 - x2) + std::abs(y1 - y2); }

const char* const kAllyNames[] = {"Silverreach", "Wyndholm", "Larkspur", "Tessaly", "Brynmoor", "Gullhaven",
                                  "Ashcombe", "Mirrowdale", "Kestrel Fell", "Owlbridge", "Sedgewick",
                                  "Harrowgate", "Thistlemere", "Coldharbour", "Fernlea", "Quillon"};

// The kingdom whose home lies nearest, when it lies within two provinces: the world's rule.
int ownerOf(const SampleWorld& w, int x, int y)
{
    int best = 99, owner = 254;
    for (size_t k = 0; k < w.kingdoms.size(); ++k) {
        int d = distance(x, y, w.kingdoms[k].homeX, w.kingdoms[k].homeY);
        // The strict comparison gives a tie to the lower-numbered kingdom: with homes of kingdoms
        // 2 and 6 both two steps away, 2 owns the province. At three steps or more the result is
        // 254, no owner.
        if (d < best) {
            best = d;
            owner = static_cast<int>(k);
        }
    }
    return best <= 2 ? owner : 254;
}

// Returns the first match as a pointer into w.provinces, so it is good only while that list stays
// unchanged; null when the world does not describe the place.
const ProvinceInfo* worldProvince(const SampleWorld& w, int x, int y)
{
    for (const ProvinceInfo& p : w.provinces)
        if (p.x == x && p.y == y)
            return &p;
    return nullptr;
}

}  // namespace

mt::TurnFileDescription buildAllyTurn(const SampleWorld& w)
{
    const KingdomInfo& home = w.kingdoms[kAllyKing];
    mt::TurnFileDescription s = sampleTurnHeader(w, kAllyKing);

    // Names: the ally knows Dunmere's heroes only as the leaders of their armies.
    for (size_t i = 0; i < w.heroes.size(); ++i) {
        const HeroInfo& h = w.heroes[i];
        // Hero i has character number kKingdoms + i, after the kings. Names are appended, so this
        // loop must keep the order of the heroes, while races and statuses are written by number.
        int c = kKingdoms + static_cast<int>(i);
        if (h.kingdom == kKing && h.status != 0)
            s.characterNames.push_back("Ldr-" + std::to_string(c));
        else
            s.characterNames.push_back(h.name);
        s.races[static_cast<size_t>(c)] = u8(h.race);
        s.statuses[static_cast<size_t>(c)] = u8(h.status);
    }

    // The queen and her two heroes, with everything the ally knows of them.
    mt::CharacterRecord queen;
    queen.number = kAllyKing;
    queen.kingdom = kAllyKing;
    queen.x = u8(home.homeX);
    queen.y = u8(home.homeY);
    queen.temperament = 1;
    queen.alignment = u8(home.alignment);
    static const uint8_t kQueenSkills[15] = {3, 2, 4, 1, 2, 3, 0, 0, 1, 0, 2, 0, 1, 2, 3};
    for (int i = 0; i < 15; ++i) {
        queen.skills[static_cast<size_t>(i)] = kQueenSkills[i];
        queen.modifiedSkills[static_cast<size_t>(i)] = u8(kQueenSkills[i] + 3);
    }
    queen.firstPhase = 0;
    queen.lastPhase = 4;
    s.characters.push_back(queen);
    s.payBlock[kAllyKing] = 0;
    for (size_t i = 0; i < w.heroes.size(); ++i) {
        const HeroInfo& h = w.heroes[i];
        if (h.kingdom != kAllyKing)
            continue;
        int c = kKingdoms + static_cast<int>(i);
        mt::CharacterRecord r;
        r.number = u8(c);
        r.kingdom = kAllyKing;
        // Whoever the player cannot place, the ally can: she stands beside the queen's home.
        r.x = u8(h.x == 255 ? home.homeX + 2 : h.x);
        // Both coordinates test h.x, so an unplaced hero gets the whole substitute position, three
        // steps from the queen's home.
        r.y = u8(h.x == 255 ? home.homeY + 1 : h.y);
        r.alignment = u8(h.alignment);
        r.temperament = u8(h.temperament);
        r.skills[static_cast<size_t>(h.mainSkill)] = u8(h.mainLevel);
        // When both skills are the same one, the main level stands and the second level is
        // dropped.
        if (h.secondSkill != h.mainSkill)
            r.skills[static_cast<size_t>(h.secondSkill)] = u8(h.secondLevel);
        // As sk * 5 is a multiple of 5, the bonus is c % 5 for all fifteen skills: character 23
        // has 3 added to each.
        for (int sk = 0; sk < 15; ++sk)
            r.modifiedSkills[static_cast<size_t>(sk)] = u8((sk * 5 + c) % 5 + r.skills[static_cast<size_t>(sk)]);
        r.firstPhase = 0;
        r.lastPhase = 4;
        s.characters.push_back(r);
        s.payBlock[static_cast<size_t>(c)] = u8(h.pay);
    }

    // Provinces within four of the queen's home (seas within two), with exact taxes of her own.
    int nextName = 0;
    for (int x = 0; x < kColumns; ++x) {
        for (int y = 0; y < kRows; ++y) {
            int d = distance(x, y, home.homeX, home.homeY);
            int terrain = sampleTerrain(x, y);
            if (d > 4 || (terrain == 5 && d > 2))
                continue;
            const ProvinceInfo* known = worldProvince(w, x, y);
            mt::ProvinceRecord r;
            r.x = u8(x);
            r.y = u8(y);
            r.terrain = u8(terrain);
            r.infoLevel = u8(d <= 2 ? 100 : 60);
            int owner = terrain == 5 ? 254 : ownerOf(w, x, y);
            r.owner = u8(owner);
            if (known) {
                r.name = known->name;
                r.race = u8(known->race);
            } else {
                // The counter moves only for provinces the world does not describe, and the
                // seventeenth of them would take the first name again.
                r.name = kAllyNames[nextName++ % 16];
                r.race = u8(terrain == 5 ? 7 : terrain == 3 ? 1 : terrain == 4 ? 2 : 0);
            }
            int taxClass = known ? known->tax : (x + 2 * y) % 11;
            if (owner == kAllyKing) {
                // Gives 8 to 14: at x = 5, y = 4 it is 8 + 9 % 7 = 10. The tax class is then
                // replaced by this exact figure, capped at 15.
                r.tax = u8(8 + (x + y) % 7);
                int t0 = known ? known->armyType0 : 1;
                int t1 = known ? known->armyType1 : 5;
                r.armyTypes = {u8(t0), u8(t1)};
                s.trailer.armyTypes.push_back({u8(x), u8(y), {u8(t0), u8(t1)}});
                taxClass = r.tax > 15 ? 15 : r.tax;
            }
            if (terrain != 5)
                s.setTax(x, y, u8(taxClass));
            s.provinces.push_back(r);
        }
    }

    // The ally's own features and those in sight of its lands.
    for (const FeatureInfo& f : w.features) {
        if (f.number != kAllyKing && distance(f.x, f.y, home.homeX, home.homeY) > 4)
            continue;
        mt::FeatureRecord r;
        r.number = u8(f.number);
        r.x = u8(f.x);
        r.y = u8(f.y);
        r.kind = u8(f.kind);
        r.monster = u8(f.monster);
        r.value = u8((f.number * 37) % 200);
        s.features.push_back(r);
    }

    // Treasures the queen's court carries.
    s.items.push_back({u8(w.featureCount + 20), 13, 1, static_cast<int16_t>(kKingdoms + 12), "Seeing Stone"});
    s.items.push_back({u8(w.featureCount + 21), 75, 4, static_cast<int16_t>(kAllyKing), "Elixir of the Tides"});

    // Armies: the ally places every host of its own; the rest it reports without a place.
    s.armies.assign(static_cast<size_t>(w.armyCount), mt::ArmyRecord{});
    // Records are stored by army number, so a.number must be below w.armyCount. Numbers without an
    // army in the world keep the default record.
    for (const ArmyInfo& a : w.armies) {
        mt::ArmyRecord r;
        r.race = u8(a.race);
        r.type = u8(a.type);
        r.experience = u8(a.experience);
        r.firstStatus = u8(a.status);
        // An army counts as the ally's when the queen leads it or it stands at her home. One led
        // by her with x = 254 has no place in the world and is put at her home.
        bool allys = a.leader == kAllyKing || (a.x == home.homeX && a.y == home.homeY);
        if (allys) {
            r.x = u8(a.x == 254 ? home.homeX : a.x);
            r.y = u8(a.x == 254 ? home.homeY : a.y);
            r.leader = u8(a.leader);
            r.status = u8(a.status);
        }
        s.armies[static_cast<size_t>(a.number)] = r;
    }

    s.discoveries = {{2, "Pony Express"}, {6, "Composite Bow"}, {12, "Magnetized Lock Picks"}, {44, "Magnet"}};

    static const uint8_t kRelations[kKingdoms] = {1, 4, 2, 3, 0, 1, 2, 2, 3, 0};
    s.ownKingdom.relations.assign(kRelations, kRelations + kKingdoms);
    s.ownKingdom.vote = 255;
    s.ownKingdom.movesWord0 = 9;
    s.ownKingdom.movesWord1 = 1;
    s.ownKingdom.movesWord2 = 4;

    s.trailer.present = true;
    for (size_t i = 0; i < w.heroes.size(); ++i)
        if (w.heroes[i].kingdom == kAllyKing)
            s.trailer.characterKingdoms.push_back({u8(kKingdoms + static_cast<int>(i)), u8(kAllyKing)});
    // Row sk holds the six numbers from sk * 6 on, rotated by sk: row 1 is 7, 8, 9, 10, 11, 6.
    // Across the fifteen rows 0 to 89 each occur once.
    std::array<std::array<uint8_t, 6>, 15> grants{};
    for (int sk = 0; sk < 15; ++sk)
        for (int j = 0; j < 6; ++j)
            grants[static_cast<size_t>(sk)][static_cast<size_t>(j)] = u8(sk * 6 + (j + sk) % 6);
    s.trailer.abilityGrants = grants;
    std::array<uint8_t, 450> islands;
    // The array starts uninitialised, so the fill must come before the provinces overwrite their
    // own entries. Entries run column by column, and x * kRows + y must stay below 450.
    islands.fill(6);
    for (const ProvinceInfo& p : w.provinces)
        islands[static_cast<size_t>(p.x * kRows + p.y)] = u8(p.islandTerrain);
    s.trailer.islandTerrains = islands;
    return s;
}

std::string buildAllyAuxText(const SampleWorld& world)
{
    // Written by the program's own saving code from the ally's turn, as the ally would save it.
    std::vector<uint8_t> bytes = mt::writeTurnFile(buildAllyTurn(world));
    // Declared before the document that is given it, so it is destroyed after it.
    SilentUserInterface ui;
    auto doc = std::make_unique<GameDocument>(ui);
    // A turn the reader refuses yields an empty string, which is the caller's only sign of
    // failure.
    if (!readTurnFile(*doc, std::span<const uint8_t>(bytes.data(), bytes.size()), "XK12T5.K1"))
        return {};
    return auxFileText(*doc);
}

}  // namespace marl::sample
