#pragma once
// How much a turn holds, by the turn file's format version and the game variant.  The document
// keeps these in its capacity fields (GameDocument::setCapacityLimits); the turn-file layout sizes
// its character sections by maxCharacters (core/formats/TurnFileLayout.h), and an ally's file
// is merged only when its character capacity is the document's.
namespace marl {

inline constexpr int VARIANT_EMBER_CROWN = 10;  // the variant with fewer characters

struct CapacityLimits {
    int maxCharacters = 100;  // character names 0..maxCharacters-1, races and statuses 0..maxCharacters
    int maxArmies = 350;
    int maxFeatures = 128;
    int maxItems = 160;
    int provinceRadix = 10;   // province numbers in orders: column * provinceRadix + row
    int noKingdom = 15;       // the kingdom number that stands for none
};

constexpr CapacityLimits capacityLimits(int formatVersion, int variant)
{
    if (formatVersion < 4)
        return {};
    return {.maxCharacters = variant == VARIANT_EMBER_CROWN ? 175 : 250,
            .maxArmies = 1000,
            .maxFeatures = 230,
            .maxItems = 250,
            .provinceRadix = formatVersion == 4 ? 20 : 30,
            .noKingdom = 255};
}

}  // namespace marl
