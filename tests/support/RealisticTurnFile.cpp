// A full-sized turn for benchmarks, fuzz seeds and smoke tests.
#include <string>

#include "tests/support/TurnFileWriter.h"

namespace marl::testing {

namespace {

// Small deterministic generator: the same seed always gives the same turn.
class Lcg {
public:
    // The multiplier spreads neighbouring seeds far apart; seed 0 starts at state 1. Unsigned
    // arithmetic wraps, so overflow here is well defined.
    explicit Lcg(unsigned seed) : state_(seed * 2654435761u + 1u) {}
    // Returns 0 to bound - 1; bound must not be 0. The low eight bits are dropped because they
    // repeat after short periods in a generator of this kind. Each call advances the state, so
    // adding, removing or reordering one draw changes everything generated after it.
    unsigned next(unsigned bound)
    {
        state_ = state_ * 1103515245u + 12345u;
        return (state_ >> 8) % bound;
    }
    uint8_t byte(unsigned bound) { return static_cast<uint8_t>(next(bound)); }

private:
    unsigned state_;
};

// Needs a count of at least 1, as the first letter is turned into a capital: "ar" and "el" give
// "Arel". The bound 24 must match the number of parts.
std::string syllables(Lcg& rng, int count)
{
    static const char* const parts[] = {"ar", "bel", "cor", "dun", "el", "fen", "gor", "hal",
                                        "ith", "kar", "lun", "mor", "nar", "os", "pel", "quin",
                                        "ran", "sil", "tor", "ul", "vor", "wyn", "yth", "zan"};
    std::string s;
    for (int i = 0; i < count; ++i)
        s += parts[rng.next(24)];
    s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s;
}

}  // namespace

TurnFileDescription realisticTurnFile(unsigned seed)
{
    Lcg rng(seed);
    TurnFileDescription desc;
    desc.formatVersion = 5;
    desc.fileRevision = 14;
    desc.largeWorld = 1;
    desc.kingNumber = 3;
    desc.turn = 5;
    desc.kingdomCount = 33;
    desc.characterCount = 250;
    desc.dueDay = 12;
    desc.dueMonth = 3;
    desc.dueYear = 1996;

    for (int c = 0; c < 250; ++c)
        desc.characterNames.push_back(syllables(rng, 2 + static_cast<int>(rng.next(2))));
    // One entry more than there are names. Numbers from 240 up get status 7, which the draw of 0
    // to 6 cannot produce.
    for (int c = 0; c < 251; ++c) {
        desc.races.push_back(rng.byte(15));
        desc.statuses.push_back(c < 240 ? rng.byte(7) : 7);
        desc.payBlock[static_cast<size_t>(c)] = rng.byte(60);
    }
    for (int k = 0; k < 33; ++k) {
        desc.genderCodes.push_back(rng.next(3) == 0 ? 'F' : 'M');
        desc.titles.push_back(rng.next(2) ? "King" : "Queen");
        desc.secondNames.push_back("the " + syllables(rng, 2));
        desc.ownKingdom.relations.push_back(rng.byte(6));
    }

    // The player's characters in full, the others located.
    for (int c = 0; c < 250; ++c) {
        // The first 33 characters belong to the kingdom of their own number and use no draw. Of
        // the other 217 about one in 33 serves the player, so some seven or eight records are
        // usual before the top-up below.
        int kingdom = c < 33 ? c : static_cast<int>(rng.next(33));
        if (kingdom == desc.kingNumber) {
            CharacterRecord r;
            r.number = static_cast<uint8_t>(c);
            r.kingdom = static_cast<uint8_t>(kingdom);
            for (int s = 0; s < 15; ++s) {
                r.skills[static_cast<size_t>(s)] = rng.byte(6);
                r.modifiedSkills[static_cast<size_t>(s)] = rng.byte(8);
            }
            r.x = rng.byte(30);
            r.y = rng.byte(15);
            r.temperament = rng.byte(4);
            r.alignment = rng.byte(10);
            r.firstPhase = 1;
            r.lastPhase = 5;
            desc.characters.push_back(r);
        } else if (rng.next(3) != 0) {
            // Elements of a braced list are evaluated left to right, so x is drawn before y with
            // any compiler. The same holds for the other braced records in this function.
            desc.locatedCharacters.push_back({static_cast<uint8_t>(c), rng.byte(30), rng.byte(15)});
        }
    }
    // A realistic kingdom has a dozen or so characters of its own.
    for (int extra = 0; static_cast<int>(desc.characters.size()) < 14; ++extra) {
        CharacterRecord r;
        // With 8 records so far, extra runs from 0 to 5 and gives numbers 200 to 205. Skills and
        // phases keep the record's defaults.
        r.number = static_cast<uint8_t>(200 + extra);
        r.kingdom = desc.kingNumber;
        r.x = rng.byte(30);
        r.y = rng.byte(15);
        desc.characters.push_back(r);
    }

    for (int x = 0; x < 30; ++x) {
        for (int y = 0; y < 15; ++y) {
            // Set before the skip below, so unknown provinces have a tax entry too.
            desc.setTax(x, y, rng.byte(16));
            if (rng.next(9) == 0)
                continue;  // about 400 of the 450 provinces are known
            ProvinceRecord p;
            p.x = static_cast<uint8_t>(x);
            p.y = static_cast<uint8_t>(y);
            p.name = syllables(rng, 2 + static_cast<int>(rng.next(3)));
            p.terrain = rng.byte(9);
            p.race = rng.byte(15);
            p.infoLevel = rng.byte(101);
            // Draws 0 to 39 for 33 kingdoms: 33 to 39 leave the default owner. The player owns
            // about one in 40, roughly ten provinces, and only those get an exact tax and army
            // types.
            unsigned owner = rng.next(40);
            if (owner == desc.kingNumber) {
                p.owner = desc.kingNumber;
                p.tax = rng.byte(40);
                p.armyTypes = {rng.byte(23), rng.byte(23)};
            } else if (owner < 33) {
                p.owner = static_cast<uint8_t>(owner);
            }
            desc.provinces.push_back(p);
        }
    }

    desc.featureCount = 230;
    for (int f = 0; f < 230; ++f) {
        // The first 33 features are always there; of the other 197 about half are skipped.
        if (f >= 33 && rng.next(2) == 0)
            continue;
        desc.features.push_back({static_cast<uint8_t>(f), rng.byte(30), rng.byte(15),
                                 static_cast<int16_t>(rng.next(1000)), rng.byte(61), rng.byte(100),
                                 rng.byte(32)});
    }
    desc.itemCount = 250;
    for (int i = 0; i < 250; ++i) {
        if (rng.next(3) == 0)
            continue;
        ItemRecord item;
        item.number = static_cast<uint8_t>(i);
        item.kind = rng.byte(92);
        item.charges = rng.byte(9);
        // Three items in four get 254, which lies above the drawn range of 0 to 249. The cast
        // gives both branches the same type.
        item.holder = rng.next(4) == 0 ? static_cast<int16_t>(rng.next(250)) : int16_t{254};
        item.name = syllables(rng, 3);
        desc.items.push_back(item);
    }

    desc.armyCount = 600;
    for (int a = 0; a < 600; ++a) {
        ArmyRecord army;
        army.race = rng.byte(15);
        army.type = rng.byte(23);
        army.experience = rng.byte(6);
        army.firstStatus = rng.byte(4);
        // One army in five keeps the default place, leader and status. It is still appended, so
        // the position in the list remains the army's number.
        if (rng.next(5) != 0) {
            army.x = rng.byte(30);
            army.y = rng.byte(15);
            army.leader = rng.next(3) == 0 ? uint8_t{254} : rng.byte(250);
            army.status = rng.byte(4);
        }
        desc.armies.push_back(army);
    }

    // Steps of 1 or 2 keep the numbers rising without duplicates, for example 0, 2, 3, 5.
    for (int s = 0; s < 64; s += 1 + static_cast<int>(rng.next(2)))
        desc.discoveries.push_back({static_cast<uint8_t>(s), "Lore of " + syllables(rng, 3)});

    desc.ownKingdom.vote = 255;
    desc.ownKingdom.movesWord0 = 17;
    // Too large for one byte, so both bytes of the word matter.
    desc.ownKingdom.movesWord1 = 4000;
    desc.ownKingdom.movesWord2 = 12;

    Trailer& t = desc.trailer;
    t.present = true;
    for (int x = 0; x < 30; x += 3)
        t.armyTypes.push_back({static_cast<uint8_t>(x), rng.byte(15), {rng.byte(23), rng.byte(23)}});
    for (int c = 33; c < 60; ++c)
        t.characterKingdoms.push_back({static_cast<uint8_t>(c), rng.byte(33)});
    std::array<std::array<uint8_t, 6>, 15> grants{};
    for (int s = 0; s < 15; ++s)
        for (int j = 0; j < 6; ++j)
            grants[static_cast<size_t>(s)][static_cast<size_t>(j)] = static_cast<uint8_t>(6 * s + rng.next(6));
    // Each row has its own range of six values: row 2 holds 12 to 17, and the last row ends at 89.
    // Values may repeat within a row.
    t.abilityGrants = grants;
    std::array<uint8_t, 450> islands{};
    islands.fill(6);
    // The same cell can be hit twice, so at most 20 cells differ from 6. The right side of an
    // assignment is evaluated first, so the value is drawn before the index.
    for (int n = 0; n < 20; ++n)
        islands[rng.next(450)] = rng.byte(5);
    t.islandTerrains = islands;
    for (int k = 0; k < 33; ++k) {
        HeraldryEntry e;
        e.kingdom = k;
        for (size_t b = 0; b < HERALDRY_FLAG; ++b)
            e.record[b] = rng.byte(4);
        // These bytes run from 1 to 15 and are never 0, unlike the 0 to 3 drawn above.
        for (size_t b = HERALDRY_COLOURS_A; b < HERALDRY_MOTTO; ++b)
            e.record[b] = static_cast<uint8_t>(1 + rng.next(15));
        e.setMotto("By " + syllables(rng, 2) + " we stand");
        t.heraldry.push_back(e);
    }
    return desc;
}

}  // namespace marl::testing
