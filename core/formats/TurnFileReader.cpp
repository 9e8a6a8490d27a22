// Reads a turn-result file in one sequential pass into the document's tables.
//
// Indices from the file are never trusted: a record whose number lies outside its table is read
// in full, so the rest of the file stays in step, and then dropped.  Texts longer than their field
// are read in full and cut to the field.  The header counts are kept in the document clamped to
// the capacity of their tables (kingdomCount 0..33, characterCount 0..250, featureCount 0..231,
// itemCount 0..251, armyCount 0..1001), so every loop that other code bounds by them stays inside
// the tables; the header exactly as read remains in headerBytes.  Where the file's own count
// decides how many records follow (the army records, the heraldry stop), the count as read is used
// for reading so that the file stays in step.
#include "core/formats/TurnFileReader.h"

#include <algorithm>
#include <bitset>
#include <cstring>

#include "core/formats/TurnFileLayout.h"
#include "core/formats/TurnFileRecords.h"
#include "core/model/GameDocument.h"
#include "core/support/ByteReader.h"
#include "core/support/Format.h"
#include "core/support/MessageText.h"
#include "core/support/UserInterface.h"

namespace marl {

namespace {

// A negative count becomes 0 and an oversized one the capacity: with the 231 feature slots, -5
// gives 0 and 300 gives 231.
int clampCount(int value, int capacity) { return std::clamp(value, 0, capacity); }

// Serves one reading of one file. The section methods share the position of in_, each starting
// where the one before it stopped, so the order of the calls in read() is the order of the
// sections in the file. The header comes first because it supplies the counts, the map bounds and
// the layout that the later sections depend on.
class TurnReader {
public:
    TurnReader(GameDocument& doc, std::span<const uint8_t> bytes) : doc_(doc), in_(bytes) {}

    // Throws EndOfData on a short read.  Returns false when the file must not be opened.
    bool read();

private:
    bool readHeader();
    void resetTables();
    void readCharacters();
    void readKingdomSections();
    void expandTaxBlock();
    void readProvinces();
    void readFeatures();
    void readItems();
    void readArmies();
    void readDiscoveries();
    void readOwnKingdomBlock();
    void readTrailer();
    void readHeraldry(int16_t marker);

    // Null when the king byte lies outside the kingdom table. Callers must still read the bytes
    // meant for the own kingdom and leave out only the storing.
    Kingdom* ownKingdom()
    {
        return ownKingdomValid_ ? &doc_.kingdom(kingByte_) : nullptr;
    }
    // Shifting a 32-bit value by 32 or more is undefined, so such king bytes give an empty mask;
    // kingdom 3 gives 8.
    uint32_t ownKingdomBit() const { return kingByte_ < 32 ? (1u << kingByte_) : 0u; }
    MapRegion region() const { return mapRegion(doc_.xFirst, doc_.xLast, doc_.yFirst, doc_.yLast); }

    GameDocument& doc_;
    ByteReader in_;
    std::array<uint8_t, kHeaderSize> header_{};
    uint8_t kingByte_ = 0;           // the player's kingdom as the byte of the file
    bool ownKingdomValid_ = false;
    int fileArmyCount_ = 0;          // the counts as the file gives them
    int fileKingdomCount_ = 0;
    VersionLayout layout_{};         // of the file's format version, once the header is read
};

bool TurnReader::readHeader()
{
    // Keep the header exactly as read, even the part before a premature end.
    size_t have = std::min<size_t>(in_.remaining(), kHeaderSize);
    // A short file fills only the front of header_; the rest keeps the zeros of its initialiser.
    if (have > 0)
        std::memcpy(header_.data(), in_.bytes(have).data(), have);
    doc_.headerBytes = header_;

    // Fields are taken from the header as far as it goes, in the order of their offsets; a short
    // header is a premature end.
    auto field = [&](HeaderField f) {
        // Tested against the bytes really read, not the header size, so the zero padding is never
        // taken for a value. With 10 bytes read, a two-byte field at offset 8 passes and one at
        // offset 10 throws; the fields stored before that stay in the document.
        if (f.offset + f.size > have)
            throw EndOfData{};
        return headerValue(header_, f);
    };
    auto word = [&](HeaderField f) { return static_cast<int16_t>(field(f)); };
    using H = TurnHeader;
    doc_.fileRevision = word(H::FILE_REVISION);
    doc_.largeWorld = static_cast<uint8_t>(field(H::LARGE_WORLD));
    kingByte_ = static_cast<uint8_t>(field(H::KING_NUMBER));
    // The same byte is kept unsigned here and signed in the document: 200 stays 200 in kingByte_
    // but becomes -56 in kingNumber, which finish() turns away with its test for negative numbers.
    doc_.kingNumber = static_cast<int8_t>(kingByte_);
    doc_.turn = word(H::TURN);
    doc_.xFirst = word(H::X_FIRST);
    doc_.xLast = word(H::X_LAST);
    doc_.yLast = word(H::Y_LAST);
    doc_.yFirst = word(H::Y_FIRST);
    doc_.formatVersion = word(H::FORMAT_VERSION);
    doc_.voteState = word(H::VOTE_STATE);
    doc_.variant = word(H::VARIANT);
    doc_.gameNumber = word(H::GAME_NUMBER);
    doc_.dueDay = word(H::DUE_DAY);
    doc_.dueMonth = word(H::DUE_MONTH);
    doc_.dueYear = word(H::DUE_YEAR);
    doc_.featureCount = static_cast<int16_t>(clampCount(word(H::FEATURE_COUNT), kFeatureSlots));
    fileArmyCount_ = word(H::ARMY_COUNT);
    doc_.armyCount = static_cast<int16_t>(clampCount(fileArmyCount_, kArmySlots));
    fileKingdomCount_ = word(H::KINGDOM_COUNT);
    doc_.kingdomCount = static_cast<int16_t>(clampCount(fileKingdomCount_, kKingdomSlots));
    // One less than the table size, so that the index characterCount is itself still a slot.
    doc_.characterCount = static_cast<int16_t>(clampCount(word(H::CHARACTER_COUNT), kCharacterSlots - 1));
    doc_.itemCount = static_cast<int16_t>(clampCount(word(H::ITEM_COUNT), kItemSlots));
    // The fields can all be present while other header bytes are missing. expandTaxBlock() takes
    // whole blocks out of header_, so a partial header must stop here.
    if (have < static_cast<size_t>(kHeaderSize))
        throw EndOfData{};

    // Returning false ends the reading before a table is reset, though the header fields in the
    // document have been replaced by then.
    if (refuseStillEncoded(doc_.ui(), doc_.dueYear))
        return false;
    doc_.setCapacityLimits();
    ownKingdomValid_ = kingByte_ < kKingdomSlots;
    // Must follow the reading of formatVersion and come before the sections: the layout decides
    // the width of order parameters and how many kingdom slots the file stores.
    layout_ = versionLayout(doc_.formatVersion);
    return true;
}

void TurnReader::resetTables()
{
    for (int f = 0; f < doc_.featureCount; ++f)
        doc_.feature(f) = Feature{};
    // maxItems is taken as the last index, not as a count, so the loop includes it; the second
    // test ends it at the table.
    for (int i = 0; i <= doc_.maxItems && i < kItemSlots; ++i)
        doc_.item(i) = Item{};
    // The placeholder remains for kinds that no item record names; readItems() replaces the
    // others.
    for (FixedText<31>& name : doc_.treasureNames)
        name = "?Treasure?";
    for (SageDiscovery& d : doc_.discoveries)
        d = SageDiscovery{};
    for (PhasePlan& plan : doc_.orderTable)
        plan = PhasePlan{};
    for (Kingdom& k : doc_.kingdoms) {
        k.title = "";
        k.secondName = "";
    }
    for (int c = 0; c < kCharacterSlots; ++c) {
        Character& ch = doc_.character(c);
        ch.name = "";
        ch.skills.fill(0);
        ch.modifiedSkills.fill(0);
        if (c < doc_.maxCharacters) {
            // With a kingdomCount of 12, characters 0 to 11 start with an unknown kingdom and
            // those from 12 on with none, until a list in the file says otherwise.
            ch.kingdom = c < doc_.kingdomCount ? UNKNOWN_REF : NONE_REF;
            ch.opaqueBytes[0] = 255;
            ch.x = UNKNOWN_REF;
            ch.y = UNKNOWN_REF;
            // readCharacters() ends by storing a status for each of these characters, so this
            // value outlasts the reading only if the file breaks off before that.
            ch.status = STATUS_NOT_REPORTED;
        }
    }
}

// The section has four parts: all names, full records up to an end mark, bare positions up to an
// end mark, then the races and statuses as plain arrays. A later part overrides an earlier one for
// the same character.
void TurnReader::readCharacters()
{
    const int M = doc_.maxCharacters;
    for (int c = 0; c < M; ++c)
        doc_.character(c).name = in_.string();

    for (;;) {
        uint8_t c = in_.u8();
        if (c == LIST_END)
            break;
        // Read the whole record first; store it only if the number names a character.
        Character rec;
        PhasePlan plan;
        readCharacterRecord(in_, layout_, rec, plan);
        if (c >= kCharacterSlots)
            continue;
        // Copied field by field because the record holds no name: assigning rec as a whole would
        // overwrite the name read above.
        Character& ch = doc_.characters[c];
        ch.opaqueBytes = rec.opaqueBytes;
        ch.kingdom = rec.kingdom;
        ch.skills = rec.skills;
        ch.modifiedSkills = rec.modifiedSkills;
        ch.x = rec.x;
        ch.y = rec.y;
        ch.opaqueWords = rec.opaqueWords;
        ch.temperament = rec.temperament;
        ch.alignment = rec.alignment;
        ch.conditionFlags = rec.conditionFlags;
        PhasePlan& target = doc_.orderTable[c];
        target.firstPhase = plan.firstPhase;
        target.lastPhase = plan.lastPhase;
        target.specialPlan.clear();
        for (int p = 0; p < kPhaseCount; ++p) {
            target.orders[p].action = plan.orders[p].action;
            target.orders[p].target = plan.orders[p].target;
            target.orders[p].param2 = plan.orders[p].param2;
        }
    }

    for (;;) {
        uint8_t c = in_.u8();
        if (c == LIST_END)
            break;
        uint8_t x = in_.u8();
        uint8_t y = in_.u8();
        if (c >= kCharacterSlots)
            continue;
        Character& ch = doc_.characters[c];
        ch.x = x;
        ch.y = y;
        // This list gives only a place, so the kingdom becomes unknown even if a full record has
        // just set it; the kingdom list in the trailer can still fill it in.
        ch.kingdom = UNKNOWN_REF;
    }

    // Races and statuses run through M, one entry more than the names. Stopping at M - 1 would put
    // everything after them out of step.
    for (int c = 0; c <= M; ++c)
        doc_.character(c).race = in_.u8Widened();
    for (int c = 0; c <= M; ++c)
        doc_.character(c).status = in_.u8Widened();
}

void TurnReader::readKingdomSections()
{
    int16_t ownWord = marl::readKingdomSections(in_, layout_, doc_);
    if (Kingdom* own = ownKingdom())
        own->opaqueWord = ownWord;
}

// Works from header_ and does not move in_. It must run before readProvinces(), which carries the
// taxes over its reset and then lets the records of own provinces replace them.
void TurnReader::expandTaxBlock()
{
    const auto taxBlock = std::span<const uint8_t>(header_).subspan(TurnHeader::TAX_BLOCK, TurnHeader::BLOCK_SIZE);
    forEachTaxedProvince(layout_, region(), [&](int x, int y, const TaxPlace& place) {
        doc_.province(x, y).tax = static_cast<int8_t>(taxAt(taxBlock, place));
    });
    const uint8_t* payBlock = header_.data() + TurnHeader::PAY_BLOCK;
    for (int c = 0; c < kCharacterSlots; ++c)
        doc_.character(c).pay = payBlock[c];
}

void TurnReader::readProvinces()
{
    const MapRegion r = region();
    for (int x = r.xFrom; x <= r.xTo; ++x) {
        for (int y = r.yFrom; y <= r.yTo; ++y) {
            Province& p = doc_.province(x, y);
            // expandTaxBlock() has already stored the tax, so it is saved around the reset.
            const int8_t tax = p.tax;
            p = Province{};
            p.tax = tax;
        }
    }

    for (;;) {
        uint8_t x = in_.u8();
        // The end mark stands in the place of x and has no record behind it, so it must be tested
        // before anything more is read.
        if (x == LIST_END)
            break;
        ProvinceRecord rec = readProvinceRecord(in_, kingByte_);
        if (!GameDocument::validProvince(x, rec.y))
            continue;
        Province& p = doc_.province(x, rec.y);
        p.name = rec.name;
        p.terrain = rec.terrain;
        p.race = rec.race;
        p.flags = rec.flags;
        p.infoLevel = rec.infoLevel;
        // An own province carries a tax and two army types where a foreign one may carry an owner
        // byte, so its owner is taken from the king byte. If the record gives neither, the owner
        // stays as it was.
        if (rec.own(kingByte_)) {
            p.tax = static_cast<int8_t>(rec.tax);
            p.armyTypes = {rec.armyType0, rec.armyType1};
            p.owner = kingByte_;
        } else if (rec.ownerGiven()) {
            p.owner = rec.owner;
        }
    }
}

void TurnReader::readFeatures()
{
    std::bitset<kFeatureSlots> listed;
    for (;;) {
        uint8_t f = in_.u8();
        if (f == LIST_END)
            break;
        Feature rec = readFeatureRecord(in_);
        if (f >= kFeatureSlots)
            continue;
        doc_.features[f] = rec;
        // A feature reported twice is listed once.
        if (!listed.test(f)) {
            listed.set(f);
            doc_.presentFeatures.push_back(f);
        }
    }
    std::sort(doc_.presentFeatures.begin(), doc_.presentFeatures.end());
}

void TurnReader::readItems()
{
    // Unlike the other lists, this one ends at a byte that depends on the file revision. With the
    // wrong byte the loop would stop early or run on into the next section.
    const uint8_t listEnd = itemListEnd(doc_.fileRevision);
    std::bitset<kItemSlots> listed;
    for (;;) {
        uint8_t i = in_.u8();
        if (i == listEnd)
            break;
        ItemRecord rec = readItemRecord(in_);
        if (i >= kItemSlots)
            continue;
        // Names are kept per kind, not per item: of two items of one kind, the later record's name
        // remains.
        if (rec.kind < kTreasureKinds)
            doc_.treasureName(rec.kind) = rec.name;
        Item& item = doc_.items[i];
        item.kind = rec.kind;
        if (rec.hasCharges)
            item.charges = rec.charges;
        item.holder = rec.holder;
        // A holder of NONE_REF or above leaves the item out of heldItems. The bitset keeps a
        // repeated record from listing it twice.
        if (rec.holder < NONE_REF && !listed.test(i)) {
            listed.set(i);
            doc_.heldItems.push_back(i);
        }
    }
}

void TurnReader::readArmies()
{
    for (int a = 0; a < doc_.armyCount; ++a)
        doc_.army(a) = Army{};

    Army scratch;
    for (int a = 0; a < fileArmyCount_; ++a) {
        if (a == ARMY_WITHOUT_RECORD)
            continue;
        const bool kept = a < kArmySlots;
        Army& army = kept ? doc_.army(a) : scratch;
        ArmyRecord rec = readArmyRecord(in_);
        army.race = rec.race;
        army.type = rec.type;
        if (kept)
            army.movement = static_cast<uint8_t>(doc_.armyMovementClass(a));
        army.experience = rec.experience;
        army.status = rec.firstStatus;
        if (!rec.placed) {
            army.experience = 0;
            army.leader = NONE_REF;
            army.status = 1;
            army.x = 0;
            army.y = 0;
            continue;
        }
        army.x = rec.x;
        army.y = rec.y;
        army.leader = rec.leader;
        army.status = rec.status;
        if (!kept || army.status == 0)
            continue;
        bool listed = army.status == 2;
        if (!listed && ownKingdomValid_)
            listed = doc_.kingdomOfCharacter(army.leader) == kingByte_;
        if (!listed && ownKingdomValid_ && GameDocument::validProvince(army.x, army.y))
            listed = doc_.province(army.x, army.y).owner == kingByte_;
        if (listed)
            doc_.visibleArmies.push_back(static_cast<int16_t>(a));
    }
    doc_.sortVisibleArmies();
}

void TurnReader::readDiscoveries() { readDiscoveryList(in_, doc_, ownKingdomBit()); }

void TurnReader::readOwnKingdomBlock()
{
    KingdomBlockRecord rec = readKingdomBlock(in_, layout_);
    for (size_t k = 0; k < rec.relations.size() && k < doc_.kingdoms.size(); ++k)
        doc_.kingdoms[k].relation = rec.relations[k];
    // The treaty masks are read past: the orders of this turn start empty.
    if (Kingdom* own = ownKingdom())
        rec.storeInto(*own);
}

void TurnReader::readTrailer()
{
    int16_t marker = MARKER_END;
    if (!in_.atEnd()) {
        for (int x = doc_.xFirst; x <= doc_.xLast; ++x) {
            for (int y = doc_.yFirst; y <= doc_.yLast; ++y) {
                int32_t t0 = in_.u8Widened();
                int32_t t1 = in_.u8Widened();
                if (GameDocument::validProvince(x, y))
                    doc_.province(x, y).armyTypes = {t0, t1};
            }
        }
        marker = in_.marker();
        if (marker == MARKER_KINGDOM_LIST)
            readKingdomList(in_, doc_);
        marker = in_.marker();
    }
    if (marker == MARKER_ABILITY_GRANTS) {
        for (auto& row : doc_.abilityGrants)
            in_.into(row);
        marker = in_.marker();
    }
    if (marker == MARKER_ISLANDS) {
        for (int x = 0; x < kMapColumns; ++x)
            for (int y = 0; y < kMapRows; ++y)
                doc_.province(x, y).islandTerrain = in_.u8Widened();
        marker = in_.marker();
    }
    doc_.kingdomHeraldry.assign(static_cast<size_t>(doc_.kingdomCount), HeraldryRecord{});
    readHeraldry(marker);
}

void TurnReader::readHeraldry(int16_t marker)
{
    while (marker == MARKER_HERALDRY) {
        int k = in_.u8Widened();
        // With a file count of 40 clamped to 33, record 35 is read and dropped, while number 40
        // ends the section with no record read.
        if (k >= fileKingdomCount_)
            return;
        std::span<const uint8_t> bytes = in_.bytes(kHeraldryRecordSize);
        if (k < doc_.kingdomCount) {
            HeraldryRecord& rec = doc_.heraldryRecord(k);
            std::memcpy(rec.data(), bytes.data(), rec.size());
            // The motto arrives as a counted slot; keep it as a zero-terminated text in place.
            std::string_view motto = ByteReader::slotText(bytes.subspan(HERALDRY_MOTTO, kMottoSlotSize));
            // motto still points into the file's bytes, so the record can be zeroed before the
            // text is copied back; the zeros behind it end the text.
            std::fill(rec.begin() + HERALDRY_MOTTO, rec.end(), uint8_t{0});
            if (!motto.empty())
                std::memcpy(rec.data() + HERALDRY_MOTTO, motto.data(), motto.size());
        }
        marker = in_.marker();
    }
}

bool TurnReader::read()
{
    if (!readHeader())
        return false;
    resetTables();
    readCharacters();
    readKingdomSections();
    expandTaxBlock();
    readProvinces();
    readFeatures();
    readItems();
    readArmies();
    readDiscoveries();
    readOwnKingdomBlock();
    int16_t end = in_.marker();
    // A wrong marker is only reported; the reading goes on with the trailer.
    if (end != MARKER_END)
        doc_.ui().messageBox(format("Grr != %d", end), kDefaultCaption, MessageIcon::None, MessageButtons::Ok);
    readTrailer();
    return true;
}

// What every reading ends with, complete or not.
void finish(GameDocument& doc)
{
    // The player's living characters, the king among them.
    if (doc.kingNumber >= 0 && doc.kingNumber < kKingdomSlots) {
        // Going up by number leaves ownCharacters in ascending order. Status 0 keeps a character
        // out.
        for (int c = 0; c <= doc.maxCharacters && c < kCharacterSlots; ++c)
            if (doc.kingdomOfCharacter(c) == doc.kingNumber && doc.character(c).status != 0)
                doc.ownCharacters.push_back(static_cast<uint8_t>(c));
    }
    doc.kingIsWeak = doc.baseSkillTotal(doc.kingNumber) < 7;
    doc.heraldryImages.assign(static_cast<size_t>(std::clamp<int>(doc.kingdomCount, 0, kKingdomSlots)),
                              HeraldryImage{});
}

}  // namespace

bool readTurnFile(GameDocument& doc, std::span<const uint8_t> bytes, const std::string& currentFileName)
{
    doc.visibleArmies.clear();
    doc.heldItems.clear();
    doc.presentFeatures.clear();
    doc.ownCharacters.clear();
    doc.turnFileCutShort = false;
    // A file that does not hold the whole header (an empty download, a few stray bytes) has no
    // game, king or turn to show: it is refused, where a file cut later opens with what was read.
    if (refuseHeaderShort(doc.ui(), bytes.size(), currentFileName))
        return false;
    TurnReader reader(doc, bytes);
    try {
        if (!reader.read())
            return false;
    } catch (const EndOfData&) {
        doc.turnFileCutShort = true;
        doc.ui().messageBox(kPrematureEnd, filePathText(currentFileName), MessageIcon::Exclamation, MessageButtons::Ok);
    }
    finish(doc);
    return true;
}

}  // namespace marl
