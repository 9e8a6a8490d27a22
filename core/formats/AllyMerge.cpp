// Merging an ally's turn-result file.  The file is read with the same primitives as the player's
// own (ByteReader), section by section in the same layout; what differs is what is kept.
//
// As in the turn-file reader, numbers from the file are never trusted: a record whose number lies
// outside its table is read in full, so the rest of the file stays in step, and then dropped, and
// texts longer than their field are cut to it.  The document's own format version, region and
// kingdom count govern the layout; only the ally's file revision, king number and army count are
// taken from its header.
#include "core/formats/AllyMerge.h"

#include <algorithm>
#include <cstring>

#include "core/formats/FileNames.h"
#include "core/formats/OpenDocument.h"
#include "core/formats/ResultsText.h"
#include "core/formats/TurnFileLayout.h"
#include "core/formats/TurnFileRecords.h"
#include "core/model/GameDocument.h"
#include "core/model/OpenContext.h"
#include "core/model/PhasePlan.h"
#include "core/support/ByteReader.h"
#include "core/support/FileBytes.h"
#include "core/support/Format.h"
#include "core/support/MessageText.h"
#include "core/support/UserInterface.h"

namespace marl {

namespace {

bool unknownPlace(const Character& ch) { return ch.x == UNKNOWN_REF && ch.y == UNKNOWN_REF; }

template <typename List, typename Value>
void appendOnce(List& list, Value v)
{
    if (std::find(list.begin(), list.end(), v) == list.end())
        list.push_back(v);
}

class AllyReader {
public:
    AllyReader(GameDocument& doc, std::span<const uint8_t> bytes) : doc_(doc), in_(bytes) {}

    bool readHeader();
    void read();
    // What must hold however far the reading got.
    void finish();

private:
    void readCharacters();
    void readKingdomSections();
    void mergeTaxAndPay();
    void readProvinces();
    void readFeatures();
    void readItems();
    void readArmies();
    void readDiscoveries();
    void readKingdomBlock();
    void readTrailer();

    bool servesAlly(int c) const { return doc_.kingdomOfCharacter(c) == ally_; }
    bool servesPlayer(int c) const { return doc_.kingdomOfCharacter(c) == doc_.kingNumber; }
    Kingdom* allyKingdom() { return doc_.validKingdom(ally_) ? &doc_.kingdom(ally_) : nullptr; }
    uint32_t allyBit() const { return ally_ >= 0 && ally_ < 32 ? (1u << ally_) : 0u; }

    GameDocument& doc_;
    ByteReader in_;
    std::array<uint8_t, TurnHeader::BLOCK_SIZE> taxBlock_{};
    std::array<uint8_t, TurnHeader::BLOCK_SIZE> payBlock_{};
    int16_t fileRevision_ = 0;
    int ally_ = 255;
    int fileArmyCount_ = 0;
    VersionLayout layout_{};  // the document's, which the ally's file must share
};

bool AllyReader::readHeader()
{
    using H = TurnHeader;
    std::span<const uint8_t> h = in_.bytes(kHeaderSize);
    fileRevision_ = static_cast<int16_t>(headerValue(h, H::FILE_REVISION));
    ally_ = headerValue(h, H::KING_NUMBER);
    fileArmyCount_ = headerValue(h, H::ARMY_COUNT);
    std::memcpy(taxBlock_.data(), h.data() + H::TAX_BLOCK, taxBlock_.size());
    std::memcpy(payBlock_.data(), h.data() + H::PAY_BLOCK, payBlock_.size());

    // Not in the ally's file's own rules, but without these checks an encoded file, or one of
    // another layout, would be read out of step and its noise stored over the document.
    if (refuseStillEncoded(doc_.ui(), headerValue(h, H::DUE_YEAR)))
        return false;
    const int version = headerValue(h, H::FORMAT_VERSION);
    const int variant = headerValue(h, H::VARIANT);
    layout_ = versionLayout(doc_.formatVersion);
    if (versionLayout(version) != layout_ || capacityLimits(version, variant).maxCharacters != doc_.maxCharacters) {
        doc_.ui().messageBox(kOtherLayoutMessage, kDefaultCaption, MessageIcon::None, MessageButtons::Ok);
        return false;
    }
    return true;
}

void AllyReader::readCharacters()
{
    const int M = std::min(doc_.maxCharacters, kCharacterSlots - 1);
    for (int c = 0; c < M; ++c) {
        std::string_view name = in_.string();
        // Leaders the ally's file names by their army ("Ldr-...") keep the names the document has;
        // so does the player's next new character.
        if (name.starts_with("Ldr-"))
            continue;
        if (c == doc_.characterCount && servesPlayer(c))
            continue;
        doc_.character(c).name = name;
    }

    for (;;) {
        uint8_t c = in_.u8();
        if (c == LIST_END)
            break;
        Character rec;
        PhasePlan orders;  // the ally's orders are the ally's business: read, never stored
        readCharacterRecord(in_, layout_, rec, orders);
        if (c >= kCharacterSlots)
            continue;

        Character& ch = doc_.characters[c];
        const bool wasUnknown = unknownPlace(ch);
        if (ch.opaqueBytes[0] >= NONE_REF)
            ch.opaqueBytes[0] = rec.opaqueBytes[0];
        if (ch.kingdom >= NONE_REF)
            ch.kingdom = rec.kingdom;
        const bool allys = servesAlly(c);
        if (allys) {
            ch.skills = rec.skills;
            ch.modifiedSkills = rec.modifiedSkills;
        }
        if (ch.x == UNKNOWN_REF)
            ch.x = rec.x;
        if (ch.y == UNKNOWN_REF)
            ch.y = rec.y;
        if (ch.opaqueBytes[1] == 255)
            ch.opaqueBytes[1] = rec.opaqueBytes[1];
        if (ch.opaqueBytes[2] == 255)
            ch.opaqueBytes[2] = rec.opaqueBytes[2];
        ch.opaqueWords = rec.opaqueWords;
        ch.opaqueBytes[3] = rec.opaqueBytes[3];
        ch.opaqueBytes[4] = rec.opaqueBytes[4];
        ch.opaqueBytes[5] = rec.opaqueBytes[5];
        if (allys || wasUnknown) {
            ch.temperament = rec.temperament;
            ch.alignment = rec.alignment;
            ch.conditionFlags = rec.conditionFlags;
        }
        // A character the player could not place is no one the player gives orders to.
        if (wasUnknown)
            clearPlan(doc_.orderTable[c]);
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
        if (unknownPlace(ch)) {
            ch.x = x;
            ch.y = y;
        }
    }

    const int last = std::min(doc_.maxCharacters, kCharacterSlots - 1);
    for (int c = 0; c <= last; ++c)
        doc_.character(c).race = in_.u8Widened();
    for (int c = 0; c <= last; ++c) {
        int32_t status = in_.u8Widened();
        Character& ch = doc_.character(c);
        if (ch.status == STATUS_NOT_REPORTED)
            ch.status = status;
    }
    // The ally's living characters become the document's own: this is also the record that the
    // ally's kingdom has been merged.
    for (int c = 0; c <= last; ++c)
        if (servesAlly(c) && doc_.character(c).status != 0)
            appendOnce(doc_.ownCharacters, static_cast<uint8_t>(c));
}

void AllyReader::readKingdomSections()
{
    marl::readKingdomSections(in_, layout_, doc_);  // the ally's own kingdom word is the ally's
}

void AllyReader::mergeTaxAndPay()
{
    const MapRegion region = mapRegion(doc_.xFirst, doc_.xLast, doc_.yFirst, doc_.yLast);
    const bool smallLayout = !layout_.packedTaxBlock;
    forEachTaxedProvince(layout_, region, [&](int x, int y, const TaxPlace& place) {
        Province& p = doc_.province(x, y);
        // The small layout's block is taken whole, except over the player's own exact taxes and
        // taxes already learned exactly: the ally's view of those is no better and would lose
        // them.  The wide layout's fills only taxes the document does not know.
        const bool take = smallLayout ? p.owner != static_cast<uint8_t>(doc_.kingNumber) && p.tax >= 0 : p.tax == 0;
        if (take)
            p.tax = static_cast<int8_t>(taxAt(taxBlock_, place));
    });
    for (int c = 0; c < kCharacterSlots; ++c) {
        Character& ch = doc_.character(c);
        if (ch.pay == 0)
            ch.pay = payBlock_[static_cast<size_t>(c)];
    }
}

void AllyReader::readProvinces()
{
    for (;;) {
        uint8_t x = in_.u8();
        if (x == LIST_END)
            break;
        // The ally's level of information is the ally's and is not taken.
        ProvinceRecord rec = readProvinceRecord(in_, static_cast<uint8_t>(ally_));
        const bool allys = rec.own(static_cast<uint8_t>(ally_));
        if (!GameDocument::validProvince(x, rec.y))
            continue;
        Province& p = doc_.province(x, rec.y);
        p.name = rec.name;
        p.terrain = rec.terrain;
        p.race = rec.race;
        p.flags = rec.flags;
        if (allys) {
            if (p.owner >= NONE_REF)
                p.owner = static_cast<uint8_t>(ally_);
            // The complement marks an exact tax learned from an ally.
            p.tax = static_cast<int8_t>(static_cast<uint8_t>(~rec.tax));
            p.armyTypes = {rec.armyType0, rec.armyType1};
        } else if (rec.ownerGiven() && p.owner >= NONE_REF) {
            p.owner = rec.owner;
        }
    }
}

void AllyReader::readFeatures()
{
    for (;;) {
        uint8_t f = in_.u8();
        if (f == LIST_END)
            break;
        Feature rec = readFeatureRecord(in_);
        if (f >= kFeatureSlots)
            continue;
        const bool wasPresent = doc_.features[f].present != 0;
        doc_.features[f] = rec;
        if (!wasPresent)
            appendOnce(doc_.presentFeatures, f);
    }
    std::sort(doc_.presentFeatures.begin(), doc_.presentFeatures.end());
}

void AllyReader::readItems()
{
    const uint8_t listEnd = itemListEnd(fileRevision_);
    for (;;) {
        uint8_t i = in_.u8();
        if (i == listEnd)
            break;
        ItemRecord rec = readItemRecord(in_);
        if (i >= kItemSlots)
            continue;
        Item& item = doc_.items[i];
        item.kind = rec.kind;
        if (rec.hasCharges)
            item.charges = rec.charges;
        if (item.holder >= NONE_REF) {
            item.holder = rec.holder;
            if (rec.kind < kTreasureKinds)
                doc_.treasureName(rec.kind) = rec.name;
            if (rec.holder < NONE_REF)
                appendOnce(doc_.heldItems, i);
        }
    }
}

void AllyReader::readArmies()
{
    Army scratch;
    for (int a = 0; a < fileArmyCount_; ++a) {
        if (a == ARMY_WITHOUT_RECORD)
            continue;
        const bool kept = a < kArmySlots;
        Army& army = kept ? doc_.army(a) : scratch;
        // U: the army as the player's own file leaves one it reports without a place.  A: an army
        // the document knows to be led by one of the ally's characters.
        const bool placeless = army.x == 0 && army.y == 0 && army.experience == 0;
        const bool allys = servesAlly(army.leader);
        ArmyRecord rec = readArmyRecord(in_);
        if (!rec.placed || !kept || !(placeless || allys))
            continue;
        army.race = rec.race;
        army.type = rec.type;
        army.experience = rec.experience;
        army.x = rec.x;
        army.y = rec.y;
        army.leader = rec.leader;
        army.status = rec.status;
        // The movement class follows the type just stored.
        army.movement = static_cast<uint8_t>(doc_.armyMovementClass(a));
        if (placeless && rec.status != 0) {
            bool listed = rec.status == 2 || servesAlly(rec.leader);
            if (!listed && GameDocument::validProvince(rec.x, rec.y))
                listed = doc_.province(rec.x, rec.y).owner == ally_;
            if (listed)
                appendOnce(doc_.visibleArmies, static_cast<int16_t>(a));
        }
    }
    doc_.sortVisibleArmies();
}

void AllyReader::readDiscoveries() { readDiscoveryList(in_, doc_, allyBit()); }

void AllyReader::readKingdomBlock()
{
    // The ally's relations are the ally's.
    KingdomBlockRecord rec = marl::readKingdomBlock(in_, layout_);
    if (Kingdom* k = allyKingdom())
        rec.storeInto(*k);
}

void AllyReader::readTrailer()
{
    if (in_.atEnd())
        return;
    for (int x = doc_.xFirst; x <= doc_.xLast; ++x) {
        for (int y = doc_.yFirst; y <= doc_.yLast; ++y) {
            int32_t t0 = in_.u8Widened();
            int32_t t1 = in_.u8Widened();
            if (!GameDocument::validProvince(x, y))
                continue;
            Province& p = doc_.province(x, y);
            if (t0 != NO_ARMY_TYPE)
                p.armyTypes[0] = t0;
            if (t1 != NO_ARMY_TYPE)
                p.armyTypes[1] = t1;
        }
    }
    int16_t marker = in_.marker();
    if (marker == MARKER_KINGDOM_LIST)
        readKingdomList(in_, doc_);
    marker = in_.marker();
    if (marker == MARKER_ABILITY_GRANTS) {
        in_.skip(kSkillCount * kAbilityLevels);  // the grants are the same for every kingdom
        marker = in_.marker();
    }
    if (marker == MARKER_ISLANDS) {
        // An island the ally does not know (6) never erases one the document knows.
        for (int x = 0; x < kMapColumns; ++x) {
            for (int y = 0; y < kMapRows; ++y) {
                int32_t island = in_.u8Widened();
                if (island != NO_TERRAIN)
                    doc_.province(x, y).islandTerrain = island;
            }
        }
    }
    // The ally's heraldry records are not read: the document has the kingdoms' heraldry already.
}

void AllyReader::read()
{
    readCharacters();
    readKingdomSections();
    mergeTaxAndPay();
    readProvinces();
    readFeatures();
    readItems();
    readArmies();
    readDiscoveries();
    readKingdomBlock();
    int16_t end = in_.marker();
    if (end != MARKER_END)
        doc_.ui().messageBox(format("Grr != %d", end), kDefaultCaption, MessageIcon::None, MessageButtons::Ok);
    readTrailer();
}

void AllyReader::finish()
{
    // The lists are sorted as they are completed; a file that ends halfway must leave them so too.
    std::sort(doc_.presentFeatures.begin(), doc_.presentFeatures.end());
    doc_.sortVisibleArmies();
}

}  // namespace

bool isIncorporated(const GameDocument& doc, std::string_view fileName)
{
    SplitName split = splitName(fileName);
    const std::string& ext = split.extension;
    if (ext.size() < 3 || ext[1] != 'K')
        return false;
    // The number is read as the C library reads it: leading digits, 0 without any.
    long n = 0;
    size_t i = 2;
    bool negative = false;
    if (i < ext.size() && (ext[i] == '-' || ext[i] == '+'))
        negative = ext[i++] == '-';
    for (; i < ext.size() && ext[i] >= '0' && ext[i] <= '9'; ++i)
        n = std::min<long>(n * 10 + (ext[i] - '0'), 100000);
    if (negative)
        return false;
    return n < kCharacterSlots && doc.isOwnCharacter(static_cast<int>(n));
}

bool mergeTurnData(GameDocument& doc, std::span<const uint8_t> bytes, const std::string& currentFileName)
{
    if (refuseHeaderShort(doc.ui(), bytes.size(), currentFileName))
        return false;
    AllyReader reader(doc, bytes);
    try {
        if (!reader.readHeader())
            return false;
        reader.read();
    } catch (const EndOfData&) {
        doc.ui().messageBox(kPrematureEnd, filePathText(currentFileName), MessageIcon::Exclamation, MessageButtons::Ok);
    }
    reader.finish();
    return true;
}

}  // namespace marl
