#pragma once
// The game state of one kingdom's turn: the turn header, fixed-capacity tables indexed by the
// small numbers of the turn file, derived lists, order records, messages and the five text stores.
// Tables are overwritten by the readers and merges, never grown or shrunk.
//
// Where each concern lives: the members are plain data, and the functions declared here (the
// accessors, the capacity limits, the derived-list helpers and the views) are defined in
// GameDocument.cpp.  What fills the data is elsewhere, one place each: the header, tables and
// heraldry records core/formats/TurnFileReader.cpp (allies' files AllyMerge.cpp, auxiliary
// information AuxFile.cpp); the orders and messages core/formats/MovesReader.cpp and the order
// commands of core/document; the values parsed from the results text core/formats/TurnText.cpp;
// the text stores their producers (ResultsText, OrdersSummary, HeroAnalysis, FindInFiles, TurnText);
// the path and title setPathName (core/formats/OpenDocument.h).  Opening, saving and merging a
// document are core/document/DocumentLifecycle.h.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Hint.h"
#include "core/model/PhasePlan.h"
#include "core/model/PlayerNotes.h"
#include "core/support/Text.h"

namespace marl {

class OrdersHistory;
class UserInterface;

// Table capacities.
inline constexpr int kCharacterSlots = 251;
inline constexpr int kKingdomSlots = 33;
inline constexpr int kMapColumns = 30;
inline constexpr int kMapRows = 15;
inline constexpr int kProvinceSlots = kMapColumns * kMapRows;  // 450
inline constexpr int kFeatureSlots = 231;
inline constexpr int kItemSlots = 251;
inline constexpr int kArmySlots = 1001;
inline constexpr int kDiscoverySlots = 64;
inline constexpr int kTreasureKinds = 93;  // item kinds 0..92
inline constexpr int kSkillCount = 15;
inline constexpr int kAbilityLevels = 6;
inline constexpr int kHeraldryRecordSize = 190;
inline constexpr int kHeraldryImageHeaderSize = 76;
inline constexpr int kHeaderSize = 779;

// Sentinels of byte-sized references.
inline constexpr uint8_t NONE_REF = 254;
inline constexpr uint8_t UNKNOWN_REF = 255;
inline constexpr int32_t NO_ITEM_KIND = 92;
inline constexpr int32_t NO_MONSTER = 60;
inline constexpr int32_t NO_ARMY_TYPE = 15;
inline constexpr int32_t NO_RACE = 7;
inline constexpr int32_t TERRAIN_SEA = 5;
inline constexpr int32_t NO_TERRAIN = 6;
inline constexpr int32_t STATUS_NOT_REPORTED = 7;
inline constexpr int16_t VOTE_CALLED = 31000;


struct Character {
    FixedText<16> name;
    uint8_t kingdom = NONE_REF;
    std::array<uint8_t, 16> skills{};
    std::array<uint8_t, 16> modifiedSkills{};
    uint8_t x = UNKNOWN_REF;
    uint8_t y = UNKNOWN_REF;
    int32_t race = 0;
    int32_t temperament = 0;
    int32_t alignment = 0;
    int16_t conditionFlags = 0;
    int32_t status = STATUS_NOT_REPORTED;
    uint8_t pay = 0;
    // Kept from the turn file, not interpreted: the byte after the character number, two bytes
    // after the location and three bytes after the three words, in file order; then those words.
    std::array<uint8_t, 6> opaqueBytes{255, 0, 0, 0, 0, 0};
    std::array<int16_t, 3> opaqueWords{};
};

struct Kingdom {
    FixedText<16> title;
    FixedText<16> secondName;
    uint8_t relation = 0;
    uint16_t vote = 0;
    uint32_t treatMask = 0;
    uint32_t breakMask = 0;
    uint8_t genderCode = 0;
    int16_t movesWord0 = 0;
    uint16_t movesWord1 = 0;
    uint16_t movesWord2 = 0;
    // Kept for the player's own kingdom only: the two leading bytes of the own-kingdom block, the
    // own kingdom word, and the 4-byte field of that block (2 bytes before format version 4).
    std::array<uint8_t, 2> opaqueBytes{};
    int16_t opaqueWord = 0;
    int32_t opaqueLong = 0;
};

using HeraldryRecord = std::array<uint8_t, kHeraldryRecordSize>;

// Offsets inside a heraldry record.
inline constexpr int HERALDRY_FLAG = 120;
inline constexpr int HERALDRY_COLOURS_A = 121;
inline constexpr int HERALDRY_COLOURS_B = 125;
inline constexpr int HERALDRY_MOTTO = 129;

inline bool recordHasHeraldry(const HeraldryRecord& r)
{
    return r[HERALDRY_COLOURS_A] != 0 || r[HERALDRY_COLOURS_B] != 0;
}

struct HeraldryImage {
    std::array<uint8_t, kHeraldryImageHeaderSize> header{};
    std::vector<uint8_t> pixels;  // 32 x 32 once built; empty before
};

struct Province {
    FixedText<31> name{"?Province?"};
    uint8_t owner = NONE_REF;
    int32_t terrain = NO_TERRAIN;
    int32_t islandTerrain = NO_TERRAIN;
    int32_t race = NO_RACE;
    int8_t tax = 0;
    std::array<int32_t, 2> armyTypes{NO_ARMY_TYPE, NO_ARMY_TYPE};
    uint16_t flags = 0;
    uint8_t infoLevel = 0;
};

struct Feature {
    uint8_t present = 0;
    uint8_t x = 0;
    uint8_t y = 0;
    int16_t word = 0;
    int32_t monster = NO_MONSTER;
    int32_t value = 0;
    int32_t kind = 31;
};

struct Item {
    int32_t kind = NO_ITEM_KIND;
    int16_t holder = NONE_REF;
    int16_t charges = 1;
};

struct Army {
    uint8_t leader = NONE_REF;
    uint8_t x = UNKNOWN_REF;
    uint8_t y = UNKNOWN_REF;
    int32_t race = NO_RACE;
    int32_t type = NO_ARMY_TYPE;
    int32_t experience = 0;
    uint8_t movement = 0;
    int32_t status = STATUS_NOT_REPORTED;
};

struct SageDiscovery {
    FixedText<41> name{"?Discovery?"};
    uint32_t knownBy = 0;
};

using LineStore = std::vector<std::string>;

// A view of the document: told to refresh through updateAllViews with a Hint (core/model/Hint.h).
class DocumentView {
public:
    virtual ~DocumentView() = default;
    virtual void OnUpdate(DocumentView* sender, Hint hint) = 0;
};

// Province address of the model: index x * 15 + y.
inline constexpr int provinceIndex(int x, int y) { return x * kMapRows + y; }

class GameDocument {
public:
    explicit GameDocument(UserInterface& ui);
    ~GameDocument();
    GameDocument(const GameDocument&) = delete;
    GameDocument& operator=(const GameDocument&) = delete;

    UserInterface& ui() const { return *ui_; }

    // ---- turn header ------------------------------------------------------------------------
    int16_t fileRevision = 0;
    uint8_t largeWorld = 0;
    int8_t kingNumber = 0;
    int16_t turn = 0;
    int16_t xFirst = 0, xLast = -1, yFirst = 0, yLast = -1;
    int16_t formatVersion = 0;
    int16_t voteState = 0;
    int16_t variant = 0;
    int16_t gameNumber = 0;
    int16_t dueDay = 0, dueMonth = 0, dueYear = 0;
    // The reader keeps the five counts below clamped to their tables (featureCount 0..231,
    // armyCount 0..1001, kingdomCount 0..33, characterCount 0..250, itemCount 0..251), so they
    // are safe loop bounds; headerBytes holds them as the file gave them.
    int16_t featureCount = 0;
    int16_t armyCount = 0;
    int16_t kingdomCount = 0;
    int16_t characterCount = 0;
    int16_t itemCount = 0;
    // The fixed header exactly as read; the values the program does not interpret live here.
    std::array<uint8_t, kHeaderSize> headerBytes{};

    // ---- capacity limits by format version and variant (core/model/CapacityLimits.h) -----------
    int maxCharacters = 100;
    int maxArmies = 350;
    int maxFeatures = 128;
    int maxItems = 160;
    int provinceRadix = 10;
    int noKingdom = 15;
    void setCapacityLimits();
    // The radix of province numbers in orders (column * radix + row), never 0 so that a number
    // can always be split again.
    int orderRadix() const { return provinceRadix > 0 ? provinceRadix : 10; }
    int16_t provinceNumber(int x, int y) const { return static_cast<int16_t>(x * orderRadix() + y); }

    // ---- tables -----------------------------------------------------------------------------------
    std::array<Character, kCharacterSlots> characters{};
    std::array<Kingdom, kKingdomSlots> kingdoms{};
    std::array<Province, kProvinceSlots> provinces{};
    std::array<Feature, kFeatureSlots> features{};
    std::array<Item, kItemSlots> items{};
    std::array<FixedText<31>, kTreasureKinds> treasureNames{};
    std::array<Army, kArmySlots> armies{};
    std::array<SageDiscovery, kDiscoverySlots> discoveries{};
    std::array<std::array<uint8_t, kAbilityLevels>, kSkillCount> abilityGrants{};
    // One record per kingdom once the reader has allocated them (before the heraldry section).
    std::vector<HeraldryRecord> kingdomHeraldry;
    std::vector<HeraldryImage> heraldryImages;
    bool hasHeraldry() const { return !kingdomHeraldry.empty(); }

    // ---- derived lists -----------------------------------------------------------------------------
    std::vector<uint8_t> ownCharacters;
    std::vector<uint8_t> presentFeatures;
    std::vector<uint8_t> heldItems;
    std::vector<int16_t> visibleArmies;
    void sortVisibleArmies();
    bool isOwnCharacter(int c) const;

    // ---- orders and diplomacy ------------------------------------------------------------------------
    std::array<PhasePlan, kCharacterSlots> orderTable{};
    std::array<std::string, kKingdomSlots> kingdomMessages{};
    // The player's comments to the moderator in the moves file: the lines outside every message
    // after the orders, as the file holds them (bytes and line ends), written back by every save.
    std::string movesComments;

    // ---- text stores ---------------------------------------------------------------------------------
    LineStore resultsText, actionsText, turnText, analysisText, searchText;
    std::vector<ActionIndexEntry> actionIndex;  // the blocks of actionsText (core/orders/OrdersSummary.h)

    // ---- values parsed from the results text ---------------------------------------------------------
    int32_t treasuryGold = 0;
    int32_t expectedRevenues = 0;
    int32_t expectedExpenses = 0;

    bool auxMerged = false;
    bool kingIsWeak = false;
    // The turn file ended before it was complete: what was not read is missing from the document,
    // and a save from it would drop that from a file written from a complete one.
    bool turnFileCutShort = false;
    std::string pathName;  // full path of the turn file the document shows
    // The player's notes of this game, and why the notes file could not be read (empty when it
    // was read or is missing): a damaged file is not written over without the player's yes.
    PlayerNotes notes;
    std::string notesDamage;
    std::string title;     // the file's name and the variant suffix (setPathName)

    // ---- document lifecycle ------------------------------------------------------------------------
    // Opening, saving and merging are operations of the document layer (core/document/
    // DocumentLifecycle.h); recording the path and title is setPathName (core/formats/OpenDocument.h).
    // The modified mark is kept here because every order change sets it.
    bool IsModified() const { return modified_; }
    // Clearing the mark also tells the undo history that the orders are those on disk now.
    void SetModifiedFlag(bool modified = true);

    // The undo history of the orders (core/model/OrdersHistory.h).
    OrdersHistory& ordersHistory() { return *history_; }
    const OrdersHistory& ordersHistory() const { return *history_; }

    // ---- accessors ---------------------------------------------------------------------------------
    int kingdomOfCharacter(int c) const;
    bool inRegion(int x, int y) const;
    // The name shown for province (x, y); sea provinces get their sea name.
    std::string provinceName(int x, int y) const;
    int baseSkillTotal(int c) const;
    struct ItemsHeld {
        int count = 0;
        int lastItem = -1;
    };
    ItemsHeld itemsHeld(int c, int lowKind, int highKind) const;
    int effectiveSkill(int c, int s) const;
    int abilityGrantCount(int c, int code) const;
    int armyMovementClass(int a) const;
    // Ordering of foreign characters in the results text: status descending, kingdom ascending.
    bool otherCharacterBefore(int a, int b) const;
    // The characters of other kingdoms whose place is known, in that order (the results text's
    // "OTHER CHARACTERS" and the heroes list).
    std::vector<int> otherCharactersInOrder() const;

    // Table entries by the numbers the files and orders use.  The caller has checked the number
    // (validCharacter, validKingdom, the clamped counts); these only spare the casts.
    Character& character(int c) { return characters[slot(c)]; }
    const Character& character(int c) const { return characters[slot(c)]; }
    Kingdom& kingdom(int k) { return kingdoms[slot(k)]; }
    const Kingdom& kingdom(int k) const { return kingdoms[slot(k)]; }
    Army& army(int a) { return armies[slot(a)]; }
    const Army& army(int a) const { return armies[slot(a)]; }
    Feature& feature(int f) { return features[slot(f)]; }
    const Feature& feature(int f) const { return features[slot(f)]; }
    Item& item(int i) { return items[slot(i)]; }
    const Item& item(int i) const { return items[slot(i)]; }
    PhasePlan& plan(int c) { return orderTable[slot(c)]; }
    const PhasePlan& plan(int c) const { return orderTable[slot(c)]; }
    SageDiscovery& discovery(int s) { return discoveries[slot(s)]; }
    const SageDiscovery& discovery(int s) const { return discoveries[slot(s)]; }
    FixedText<31>& treasureName(int kind) { return treasureNames[slot(kind)]; }
    const FixedText<31>& treasureName(int kind) const { return treasureNames[slot(kind)]; }
    std::string& kingdomMessage(int k) { return kingdomMessages[slot(k)]; }
    const std::string& kingdomMessage(int k) const { return kingdomMessages[slot(k)]; }
    Province& provinceAt(int index) { return provinces[slot(index)]; }
    const Province& provinceAt(int index) const { return provinces[slot(index)]; }
    HeraldryRecord& heraldryRecord(int k) { return kingdomHeraldry[slot(k)]; }
    const HeraldryRecord& heraldryRecord(int k) const { return kingdomHeraldry[slot(k)]; }
    HeraldryImage& heraldryImage(int k) { return heraldryImages[slot(k)]; }
    const HeraldryImage& heraldryImage(int k) const { return heraldryImages[slot(k)]; }

    bool validCharacter(int c) const { return c >= 0 && c < kCharacterSlots; }
    bool validKingdom(int k) const { return k >= 0 && k < kingdomCount && k < kKingdomSlots; }
    Province& province(int x, int y) { return provinceAt(provinceIndex(x, y)); }
    const Province& province(int x, int y) const { return provinceAt(provinceIndex(x, y)); }
    static bool validProvince(int x, int y) { return x >= 0 && x < kMapColumns && y >= 0 && y < kMapRows; }

    // ---- views ---------------------------------------------------------------------------------
    void addView(DocumentView* view);
    void removeView(DocumentView* view);
    const std::vector<DocumentView*>& views() const { return views_; }
    void updateAllViews(DocumentView* sender, Hint hint);

private:
    static size_t slot(int n) { return static_cast<size_t>(n); }

    UserInterface* ui_;
    bool modified_ = false;
    std::unique_ptr<OrdersHistory> history_;
    std::vector<DocumentView*> views_;
};

// Movement class by army type 0..22.
inline constexpr std::array<uint8_t, 23> kArmyMovementClasses = {1, 2, 2, 2, 2, 4, 3, 3, 2, 3, 3, 5,
                                                                 5, 4, 2, 0, 3, 1, 2, 3, 3, 4, 3};

}  // namespace marl
