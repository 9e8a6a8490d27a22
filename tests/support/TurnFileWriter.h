#pragma once
// Builds turn-result (XK) files from a description made in code, for tests, fuzz seeds,
// benchmarks and the sample game.  Fill only what a fixture needs: every field has a default that
// yields a well-formed file, and the counts of the header follow the lists unless they are set.
// The layout is the reader's (core/formats/TurnFileLayout.h); the section numbers below are its
// TurnSection numbers.
//
//   marl::testing::TurnFileDescription desc;          // format version 5, large world, 12 kingdoms
//   desc.characterNames = {"Aldric", "Brann"};
//   desc.characters.push_back({.number = 0, .kingdom = 0, .x = 3, .y = 4});
//   desc.provinces.push_back({.x = 3, .y = 4, .name = "Arden", .terrain = 1, .owner = 0});
//   std::vector<uint8_t> bytes = marl::testing::writeTurnFile(desc);
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/formats/TurnFileLayout.h"

namespace marl::testing {

// Section 2 (CharacterRecords): one character record.
struct CharacterRecord {
    uint8_t number = 0;
    uint8_t opaque = 0;                       // the byte after the number
    uint8_t kingdom = 254;
    std::array<uint8_t, 16> skills{};
    std::array<uint8_t, 16> modifiedSkills{};
    uint8_t x = 255;
    uint8_t y = 255;
    std::array<uint8_t, 2> opaqueBytesA{};    // after the location
    std::array<int16_t, 3> opaqueWords{};
    std::array<uint8_t, 3> opaqueBytesB{};    // after the words
    uint8_t temperament = 0;
    uint8_t alignment = 0;
    int16_t conditionFlags = 0;
    std::array<uint8_t, 5> actions{19, 19, 19, 19, 19};
    std::array<int16_t, 5> targets{};
    std::array<int16_t, 5> params{};          // written as single bytes below format version 4
    uint8_t firstPhase = 0;
    uint8_t lastPhase = 0;
};

// Section 3 (LocatedCharacters): a foreign character whose place is known.
struct LocatedCharacter {
    uint8_t number = 0;
    uint8_t x = 0;
    uint8_t y = 0;
};

// Section 10 (Provinces).  The ownership marker follows `owner` unless `marker` is set: the player's own
// kingdom gives the own-province form (tax and army types follow), 254 gives a marker of 254 (no
// owner known, nothing follows), any other owner gives marker 255 followed by the owner byte.
struct ProvinceRecord {
    uint8_t x = 0;
    uint8_t y = 0;
    std::string name = "Province";
    uint8_t terrain = 0;
    uint8_t race = 7;
    int16_t flags = 0;
    uint8_t infoLevel = 0;
    uint8_t owner = 254;
    std::optional<uint8_t> marker{};
    uint8_t tax = 0;                          // own provinces only
    std::array<uint8_t, 2> armyTypes{15, 15}; // own provinces only
};

// Section 11 (Features).
struct FeatureRecord {
    uint8_t number = 0;
    uint8_t x = 0;
    uint8_t y = 0;
    int16_t word = 0;
    uint8_t monster = 60;
    uint8_t value = 0;
    uint8_t kind = 31;
};

// Section 12 (Items).  Charges are written only for kinds 70..91.
struct ItemRecord {
    uint8_t number = 0;
    uint8_t kind = 92;
    uint8_t charges = 1;
    int16_t holder = 254;
    std::string name = "Treasure";
};

// Section 13 (Armies), one per army number.  x = 254 writes the army without a location.
struct ArmyRecord {
    uint8_t race = 7;
    uint8_t type = 15;
    uint8_t experience = 0;
    uint8_t firstStatus = 7;                  // the copy before the location
    uint8_t x = 254;
    uint8_t y = 0;
    uint8_t leader = 254;
    uint8_t status = 7;                       // the copy after the location (located armies)
};

// Section 14 (Discoveries).
struct DiscoveryRecord {
    uint8_t number = 0;
    std::string name = "Discovery";
};

// Section 15 (OwnKingdomBlock).
struct OwnKingdomBlock {
    std::array<uint8_t, 2> opaqueBytes{};
    std::vector<uint8_t> relations;           // K bytes, padded with zeros
    int16_t vote = 255;
    int16_t movesWord0 = 0;
    int16_t movesWord1 = 0;
    int32_t opaqueLong = 0;                   // 2 bytes below format version 4, else 4
    int16_t movesWord2 = 0;
    uint16_t treatMask = 0;
    uint16_t breakMask = 0;
};

// One record of the heraldry section.  `kingdom` is written as a byte; a value not below the
// kingdom count makes the reader stop there (and nothing of `record` is written).
struct HeraldryEntry {
    int kingdom = 0;
    HeraldryRecord record{};
    // Fills the motto as a counted slot of 61 bytes at offset 129; the length byte is the text's
    // length even when it does not fit the slot.
    void setMotto(const std::string& motto);
};

// Section 17 (Trailer): the optional part after the end marker.  It is written when `present` is set or anything
// below it is filled in.
struct Trailer {
    bool present = false;
    // Army types of the region's provinces, x outer, y inner; missing ones are written as 15, 15.
    struct RegionArmyTypes {
        uint8_t x = 0;
        uint8_t y = 0;
        std::array<uint8_t, 2> types{15, 15};
    };
    std::vector<RegionArmyTypes> armyTypes;
    // The 16004 list: character number and kingdom.  The first marker is 16004 when this list
    // is non-empty or `kingdomList` is set, else `firstMarker`.
    bool kingdomList = false;
    struct CharacterKingdom {
        uint8_t character = 0;
        uint8_t kingdom = 0;
    };
    std::vector<CharacterKingdom> characterKingdoms;
    int16_t firstMarker = 16000;              // no marker: nothing but the second marker follows
    // 15 x 6 ability codes (16005).
    std::optional<std::array<std::array<uint8_t, kAbilityLevels>, kSkillCount>> abilityGrants;
    // 450 island terrains, x 0..29 outer, y 0..14 inner (16006).
    std::optional<std::array<uint8_t, kProvinceSlots>> islandTerrains;
    // Heraldry records (16007), in file order.
    std::vector<HeraldryEntry> heraldry;
    // The marker written after the last of the sections above.
    int16_t closingMarker = MARKER_END;
};

struct TurnFileDescription {
    // ---- header -----------------------------------------------------------------------------
    int16_t fileRevision = 13;
    uint8_t largeWorld = 1;
    uint8_t kingNumber = 0;
    int16_t turn = 1;
    int16_t xFirst = 0, xLast = 29, yFirst = 0, yLast = 14;
    int16_t formatVersion = 5;
    int16_t voteState = 0;
    int16_t variant = 0;
    int16_t gameNumber = 12;
    int16_t dueDay = 15, dueMonth = 6, dueYear = 1995;
    // Counts written into the header; -1 derives them: featureCount and itemCount from the
    // highest number listed + 1 (at least kingdomCount features), armyCount from `armies`,
    // characterCount from the highest character number named or recorded + 1.
    int kingdomCount = 12;
    int featureCount = -1;
    int armyCount = -1;
    int characterCount = -1;
    int itemCount = -1;
    // The whole header as written before the fields above (and the two blocks below) are put
    // over it: the opaque values live here.
    std::array<uint8_t, kHeaderSize> headerBytes{};
    std::array<uint8_t, TurnHeader::BLOCK_SIZE> taxBlock{};
    std::array<uint8_t, TurnHeader::BLOCK_SIZE> payBlock{};
    // Puts a tax value (0..15 from format version 4 on, a byte before) into the tax block where
    // the reader looks for province (x, y) under this desc's format version.
    void setTax(int x, int y, uint8_t tax);

    // ---- sections -----------------------------------------------------------------------------
    std::vector<std::string> characterNames;      // padded with empty names up to maxCharacters
    std::vector<CharacterRecord> characters;
    std::vector<LocatedCharacter> locatedCharacters;
    std::vector<uint8_t> races;                   // maxCharacters + 1 values, padded with 0
    std::vector<uint8_t> statuses;                // maxCharacters + 1 values, padded with 7
    std::vector<uint8_t> genderCodes;             // K bytes, padded with 'M'
    int16_t ownKingdomWord = 0;
    std::vector<std::string> titles;              // K counted slots of 16 bytes
    std::vector<std::string> secondNames;
    std::vector<ProvinceRecord> provinces;
    std::vector<FeatureRecord> features;
    std::vector<ItemRecord> items;
    std::vector<ArmyRecord> armies;               // index = army number; army 255 is never written
    std::vector<DiscoveryRecord> discoveries;
    OwnKingdomBlock ownKingdom;
    int16_t endMarker = MARKER_END;
    Trailer trailer;
    std::vector<uint8_t> extraBytes;              // appended after everything else

    // The layout of this format version and revision, as the reader derives it.
    int maxCharacters() const { return capacityLimits(formatVersion, variant).maxCharacters; }
    int kingdomSlots() const { return versionLayout(formatVersion).kingdomSlots; }
    uint8_t itemListEnd() const { return marl::itemListEnd(fileRevision); }
};

// Where each section of a written file begins, for tests that cut files at section boundaries.
struct SectionOffset {
    std::string section;
    size_t offset = 0;
};

std::vector<uint8_t> writeTurnFile(const TurnFileDescription& desc, std::vector<SectionOffset>* sections = nullptr);
// The same bytes in a string, for fixtures that are written to files.
std::string turnFileBytes(const TurnFileDescription& desc);

// A full-sized, realistic turn: large world, 33 kingdoms, about 250 characters, the whole map
// known, 600 armies, features, items, discoveries and a trailer with heraldry.  The same input
// always gives the same file.
TurnFileDescription realisticTurnFile(unsigned seed = 1);

}  // namespace marl::testing
