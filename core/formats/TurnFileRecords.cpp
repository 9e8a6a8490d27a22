/*
 * Decodes the records of a turn-result stream, each function taking its fields from the ByteReader
 * in file order, so the order of the reads is the file layout. Most record readers only return or
 * fill a record and leave its range check and storage to the caller; the kingdom sections, kingdom
 * list and discovery list go straight into the GameDocument. Widths that depend on the format
 * version come from VersionLayout. The two refuse functions stand apart: they tell the player and
 * return true when the file must not be opened.
 */
#include "core/formats/TurnFileRecords.h"

#include <algorithm>

#include "core/model/GameDocument.h"
#include "core/support/Format.h"
#include "core/support/MessageText.h"
#include "core/support/UserInterface.h"

namespace marl {

bool refuseHeaderShort(UserInterface& ui, size_t size, const std::string& path)
{
    if (size >= static_cast<size_t>(kHeaderSize))
        return false;
    ui.messageBox(format("The file '%s' is not a turn-result file: it holds %zu bytes, fewer than the %d of a turn "
                         "file's header.",
                         filePathText(path).c_str(), size, kHeaderSize));
    return true;
}

bool refuseStillEncoded(UserInterface& ui, int dueYear)
{
    if (!stillEncoded(dueYear))
        return false;
    ui.messageBox(kStillEncoded, kDefaultCaption, MessageIcon::None, MessageButtons::Ok);
    return true;
}

void readCharacterRecord(ByteReader& in, const VersionLayout& layout, Character& rec, PhasePlan& plan)
{
    // The opaque bytes are not contiguous in the file: 0 comes first, 1 and 2 follow the position,
    // 3 to 5 follow the words. Gathering these reads together would shift every later field.
    rec.opaqueBytes[0] = in.u8();
    rec.kingdom = in.u8();
    in.into(rec.skills);
    in.into(rec.modifiedSkills);
    rec.x = in.u8();
    rec.y = in.u8();
    rec.opaqueBytes[1] = in.u8();
    rec.opaqueBytes[2] = in.u8();
    for (int16_t& w : rec.opaqueWords)
        w = in.i16();
    rec.opaqueBytes[3] = in.u8();
    rec.opaqueBytes[4] = in.u8();
    rec.opaqueBytes[5] = in.u8();
    rec.temperament = in.u8Widened();
    rec.alignment = in.u8Widened();
    rec.conditionFlags = in.i16();
    // Orders are stored by column: the actions of all phases, then all targets, then all
    // parameters. The three loops therefore cannot be merged into one.
    for (Order& o : plan.orders)
        o.action = in.u8Widened();
    for (Order& o : plan.orders)
        o.target = in.i16();
    // A byte parameter is widened without sign, so 200 stays 200, while the wide layout reads a
    // signed word.
    for (Order& o : plan.orders)
        o.param2 = layout.wideOrderParams ? in.i16() : static_cast<int16_t>(in.u8());
    plan.firstPhase = static_cast<int8_t>(in.u8());
    plan.lastPhase = static_cast<int8_t>(in.u8());
}

Feature readFeatureRecord(ByteReader& in)
{
    Feature rec;
    rec.x = in.u8();
    rec.y = in.u8();
    rec.word = in.i16();
    rec.monster = in.u8Widened();
    rec.value = in.u8Widened();
    rec.kind = in.u8Widened();
    rec.present = 1;
    return rec;
}

ProvinceRecord readProvinceRecord(ByteReader& in, uint8_t ownMarker)
{
    ProvinceRecord rec;
    rec.y = in.u8Widened();
    rec.name = in.string();
    rec.terrain = in.u8Widened();
    rec.race = in.u8Widened();
    rec.flags = static_cast<uint16_t>(in.i16());
    rec.infoLevel = in.u8();
    rec.marker = in.u8();
    // The own marker is tested first, and TurnReader::readProvinces tests in the same order when
    // it stores the record. A marker that matches neither case ends the record here, with the
    // owner left at NONE_REF.
    if (rec.marker == ownMarker) {
        rec.tax = in.u8();
        rec.armyType0 = in.u8Widened();
        rec.armyType1 = in.u8Widened();
    } else if (rec.ownerGiven()) {
        rec.owner = in.u8();
    }
    return rec;
}

ItemRecord readItemRecord(ByteReader& in)
{
    ItemRecord rec;
    rec.kind = in.u8Widened();
    // The kind decides whether a charges byte is present at all; a wrong answer would shift the
    // holder and the name. Without the byte, charges keeps its default of 1.
    rec.hasCharges = itemHasCharges(rec.kind);
    if (rec.hasCharges)
        rec.charges = static_cast<int16_t>(in.u8Widened());
    rec.holder = in.i16();
    rec.name = in.string();
    return rec;
}

ArmyRecord readArmyRecord(ByteReader& in)
{
    ArmyRecord rec;
    rec.race = in.u8Widened();
    rec.type = in.u8Widened();
    rec.experience = in.u8Widened();
    rec.firstStatus = in.u8Widened();
    rec.x = in.u8();
    // The column doubles as the sentinel: an unplaced army takes 5 bytes, a placed one 8. Row,
    // leader and second status stay 0 when unplaced, so callers must test placed before using
    // them.
    rec.placed = rec.x != ARMY_NOT_PLACED;
    if (rec.placed) {
        rec.y = in.u8();
        rec.leader = in.u8();
        rec.status = in.u8Widened();
    }
    return rec;
}

int16_t readKingdomSections(ByteReader& in, const VersionLayout& layout, GameDocument& doc)
{
    // The file holds an entry for each slot of the layout, however many kingdoms the header
    // counts, so the loops run to the slot count and not to kingdomCount.
    const size_t K = static_cast<size_t>(layout.kingdomSlots);
    for (size_t k = 0; k < K; ++k)
        doc.kingdoms[k].genderCode = in.u8();
    int16_t ownWord = in.i16();
    for (size_t k = 0; k < K; ++k)
        doc.kingdoms[k].title = in.countedSlot(kKingdomTextSlot);
    for (size_t k = 0; k < K; ++k)
        doc.kingdoms[k].secondName = in.countedSlot(kKingdomTextSlot);
    return ownWord;
}

void readKingdomList(ByteReader& in, GameDocument& doc)
{
    for (;;) {
        int c = in.u8Widened();
        if (c == KINGDOM_LIST_END)
            break;
        uint8_t k = in.u8();
        // Both bytes are taken before the range check, so an entry with an unknown character
        // number is dropped without losing step.
        if (c < kCharacterSlots)
            doc.character(c).kingdom = k;
    }
}

void readDiscoveryList(ByteReader& in, GameDocument& doc, uint32_t knownBit)
{
    for (;;) {
        uint8_t s = in.u8();
        if (s == LIST_END)
            break;
        std::string_view name = in.string();
        if (s >= kDiscoverySlots)
            continue;
        doc.discovery(s).name = name;
        // The bit is added to those already set, so kingdoms recorded earlier stay. A knownBit of
        // 0 stores the name alone.
        doc.discovery(s).knownBy |= knownBit;
    }
}

KingdomBlockRecord readKingdomBlock(ByteReader& in, const VersionLayout& layout)
{
    KingdomBlockRecord rec;
    rec.opaque[0] = in.u8();
    rec.opaque[1] = in.u8();
    // The relations are a view, not a copy, so the input bytes must outlive the record. The max
    // keeps a negative slot count from becoming a huge size_t.
    rec.relations = in.bytes(static_cast<size_t>(std::max(0, layout.kingdomSlots)));
    rec.vote = static_cast<uint16_t>(in.i16());
    rec.word0 = in.i16();
    rec.word1 = static_cast<uint16_t>(in.i16());
    // The short form is widened without sign: FF FF gives 65535, not -1. The other form is indexed
    // up to b[3], lowest byte first, so 78 56 34 12 gives 0x12345678.
    if (layout.kingdomBlockLongSize == 2) {
        rec.opaqueLong = static_cast<uint16_t>(in.i16());
    } else {
        std::span<const uint8_t> b = in.bytes(layout.kingdomBlockLongSize);
        rec.opaqueLong = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                                              (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24));
    }
    rec.word2 = static_cast<uint16_t>(in.i16());
    in.skip(2);  // treat mask
    in.skip(2);  // break mask
    return rec;
}

// The relations are not stored here, because they belong to all kingdoms and not to this one;
// readOwnKingdomBlock spreads them over the table.
void KingdomBlockRecord::storeInto(Kingdom& k) const
{
    k.opaqueBytes = opaque;
    k.vote = vote;
    k.movesWord0 = word0;
    k.movesWord1 = word1;
    k.opaqueLong = opaqueLong;
    k.movesWord2 = word2;
    k.treatMask = 0;
    k.breakMask = 0;
}

}  // namespace marl
