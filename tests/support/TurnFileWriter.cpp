/*
 * Turns a description held in memory into the bytes of a turn file. Counts left at -1 are derived
 * first, because the header that carries them goes out before the lists they count. The sections
 * are then appended in one fixed order to a single growing buffer, with the format version
 * deciding slot counts and some field widths. Short lists are padded to the size the layout
 * demands. Section names and start offsets can be collected along the way.
 */
#include "tests/support/TurnFileWriter.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace marl::testing {

namespace {

// Byte buffer that integers enter low byte first, whatever the host's byte order. The section list
// is borrowed, may be null and must outlive this object.
class Out {
public:
    explicit Out(std::vector<SectionOffset>* sections) : sections_(sections) {}

    void u8(unsigned v) { bytes.push_back(static_cast<uint8_t>(v)); }
    void i16(int v)
    {
        // Going through unsigned keeps the shift well defined for negative values: -2 becomes
        // 0xFFFE and is written as FE FF.
        auto w = static_cast<uint16_t>(v);
        bytes.push_back(static_cast<uint8_t>(w & 0xFF));
        bytes.push_back(static_cast<uint8_t>(w >> 8));
    }
    void i32(int32_t v)
    {
        auto w = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(w >> (8 * i)));
    }
    // Length byte and the text, as long as it is (up to 255).
    void string(const std::string& s)
    {
        size_t n = std::min<size_t>(s.size(), 255);
        u8(static_cast<unsigned>(n));
        bytes.insert(bytes.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
    }
    // A counted slot of n bytes: the length byte is the text's length (up to 255), the text is
    // cut to what the slot holds, the rest is zero.
    void slot(const std::string& s, size_t n)
    {
        size_t start = bytes.size();
        bytes.resize(start + n, 0);
        // The length byte may exceed what is stored: a 20-character text in a 16-byte slot gives
        // length 20 followed by 15 characters. The slot needs n of at least 1, or n - 1 below
        // would wrap around.
        bytes[start] = static_cast<uint8_t>(std::min<size_t>(s.size(), 255));
        std::memcpy(bytes.data() + start + 1, s.data(), std::min(s.size(), n - 1));
    }
    template <size_t N>
    void raw(const std::array<uint8_t, N>& a)
    {
        bytes.insert(bytes.end(), a.begin(), a.end());
    }
    void mark(TurnSection section) { mark(sectionName(section)); }
    void mark(TrailerPart part) { mark(sectionName(part)); }
    void mark(std::string_view name)
    {
        // The offset is the buffer's current size, so a mark has to come before the first byte of
        // its section. Without a list, marking does nothing.
        if (sections_)
            sections_->push_back({std::string(name), bytes.size()});
    }

    std::vector<uint8_t> bytes;

private:
    std::vector<SectionOffset>* sections_;
};

// Reads a list as if it went on for ever with the fill value, so fixtures may leave lists short or
// empty.
template <typename T>
T padded(const std::vector<T>& v, size_t i, T fill)
{
    return i < v.size() ? v[i] : fill;
}

}  // namespace

void HeraldryEntry::setMotto(const std::string& motto)
{
    // Clearing to the end of the record first keeps the tail of a longer, earlier motto from
    // surviving behind a shorter one.
    std::fill(record.begin() + HERALDRY_MOTTO, record.end(), uint8_t{0});
    record[HERALDRY_MOTTO] = static_cast<uint8_t>(std::min<size_t>(motto.size(), 255));
    std::memcpy(record.data() + HERALDRY_MOTTO + 1, motto.data(), std::min<size_t>(motto.size(), kMottoSlotSize - 1));
}

void TurnFileDescription::setTax(int x, int y, uint8_t tax)
{
    // The place depends on the format version, so that must be set before this call. Coordinates
    // without a place leave the block unchanged.
    if (std::optional<TaxPlace> place = taxPlace(versionLayout(formatVersion), x, y))
        putTax(taxBlock, *place, tax);
}

std::vector<uint8_t> writeTurnFile(const TurnFileDescription& desc, std::vector<SectionOffset>* sections)
{
    const VersionLayout layout = versionLayout(desc.formatVersion);
    const size_t K = static_cast<size_t>(layout.kingdomSlots);
    const size_t M = static_cast<size_t>(desc.maxCharacters());

    // Starting from the kingdom count makes that the minimum: with 12 kingdoms and a highest
    // feature number of 20 the result is 21, with no features it is 12.
    int featureCount = desc.featureCount;
    if (featureCount == -1) {
        featureCount = desc.kingdomCount;
        for (const FeatureRecord& f : desc.features)
            featureCount = std::max(featureCount, f.number + 1);
    }
    int itemCount = desc.itemCount;
    // Gaps in the numbering count too: items 3 and 7 alone give 8.
    if (itemCount == -1) {
        itemCount = 0;
        for (const ItemRecord& i : desc.items)
            itemCount = std::max(itemCount, i.number + 1);
    }
    // A count set by hand also drives the army loop below, so it can cut the list or extend it
    // with default armies.
    int armyCount = desc.armyCount == -1 ? static_cast<int>(desc.armies.size()) : desc.armyCount;
    int characterCount = desc.characterCount;
    if (characterCount == -1) {
        // Names are numbered by position, records by their own number; two names and a record
        // numbered 5 give 6.
        characterCount = static_cast<int>(desc.characterNames.size());
        for (const CharacterRecord& c : desc.characters)
            characterCount = std::max(characterCount, c.number + 1);
    }

    using H = TurnHeader;
    // The raw header bytes form the base. The named fields and then the two blocks are put over
    // them, so raw values at those positions do not survive.
    std::array<uint8_t, kHeaderSize> h = desc.headerBytes;
    const std::pair<HeaderField, int> fields[] = {{H::FILE_REVISION, desc.fileRevision},
                                {H::LARGE_WORLD, desc.largeWorld},
                                {H::KING_NUMBER, desc.kingNumber},
                                {H::TURN, desc.turn},
                                {H::X_FIRST, desc.xFirst},
                                {H::X_LAST, desc.xLast},
                                {H::Y_LAST, desc.yLast},
                                {H::Y_FIRST, desc.yFirst},
                                {H::FORMAT_VERSION, desc.formatVersion},
                                {H::VOTE_STATE, desc.voteState},
                                {H::VARIANT, desc.variant},
                                {H::GAME_NUMBER, desc.gameNumber},
                                {H::DUE_DAY, desc.dueDay},
                                {H::DUE_MONTH, desc.dueMonth},
                                {H::DUE_YEAR, desc.dueYear},
                                {H::FEATURE_COUNT, featureCount},
                                {H::ARMY_COUNT, armyCount},
                                {H::KINGDOM_COUNT, desc.kingdomCount},
                                {H::CHARACTER_COUNT, characterCount},
                                {H::ITEM_COUNT, itemCount}};
    for (auto [field, value] : fields)
        putHeaderValue(h, field, value);
    std::copy(desc.taxBlock.begin(), desc.taxBlock.end(), h.begin() + H::TAX_BLOCK);
    std::copy(desc.payBlock.begin(), desc.payBlock.end(), h.begin() + H::PAY_BLOCK);

    Out out(sections);
    out.mark(TurnSection::Header);
    out.raw(h);

    out.mark(TurnSection::CharacterNames);
    // Exactly M strings are written: missing names become a lone zero length byte, and names
    // beyond M are left out.
    for (size_t c = 0; c < M; ++c)
        out.string(padded(desc.characterNames, c, std::string()));

    out.mark(TurnSection::CharacterRecords);
    for (const CharacterRecord& c : desc.characters) {
        out.u8(c.number);
        out.u8(c.opaque);
        out.u8(c.kingdom);
        out.raw(c.skills);
        out.raw(c.modifiedSkills);
        out.u8(c.x);
        out.u8(c.y);
        out.raw(c.opaqueBytesA);
        for (int16_t w : c.opaqueWords)
            out.i16(w);
        out.raw(c.opaqueBytesB);
        out.u8(c.temperament);
        out.u8(c.alignment);
        out.i16(c.conditionFlags);
        out.raw(c.actions);
        for (int16_t t : c.targets)
            out.i16(t);
        for (int16_t p : c.params) {
            // The narrow form keeps only the low byte, so a parameter of 300 is written as 44.
            if (layout.wideOrderParams)
                out.i16(p);
            else
                out.u8(static_cast<uint8_t>(p));
        }
        out.u8(c.firstPhase);
        out.u8(c.lastPhase);
    }
    // The records carry no count here; this byte, standing where the next character number would
    // be, ends the list. An empty list is just this byte.
    out.u8(LIST_END);

    out.mark(TurnSection::LocatedCharacters);
    for (const LocatedCharacter& c : desc.locatedCharacters) {
        out.u8(c.number);
        out.u8(c.x);
        out.u8(c.y);
    }
    out.u8(LIST_END);

    out.mark(TurnSection::Races);
    // The bound is inclusive: this table and the next hold M + 1 values, one more than the names.
    for (size_t c = 0; c <= M; ++c)
        out.u8(padded(desc.races, c, uint8_t{0}));
    out.mark(TurnSection::Statuses);
    for (size_t c = 0; c <= M; ++c)
        out.u8(padded(desc.statuses, c, uint8_t{7}));

    out.mark(TurnSection::KingdomBytes);
    for (size_t k = 0; k < K; ++k)
        out.u8(padded(desc.genderCodes, k, uint8_t{'M'}));
    out.mark(TurnSection::OwnKingdomWord);
    out.i16(desc.ownKingdomWord);
    out.mark(TurnSection::Titles);
    for (size_t k = 0; k < K; ++k)
        out.slot(padded(desc.titles, k, std::string()), kKingdomTextSlot);
    out.mark(TurnSection::SecondNames);
    for (size_t k = 0; k < K; ++k)
        out.slot(padded(desc.secondNames, k, std::string()), kKingdomTextSlot);

    out.mark(TurnSection::Provinces);
    for (const ProvinceRecord& p : desc.provinces) {
        out.u8(p.x);
        out.u8(p.y);
        out.string(p.name);
        out.u8(p.terrain);
        out.u8(p.race);
        out.i16(p.flags);
        out.u8(p.infoLevel);
        // An explicit marker wins over the owner. Otherwise, for king number 0, owner 0 gives
        // marker 0, owner 254 gives 254, and owner 3 gives the marker that announces an owner
        // byte.
        uint8_t marker = p.marker ? *p.marker
                         : p.owner == desc.kingNumber ? desc.kingNumber
                         : p.owner == 254             ? uint8_t{254}
                                                      : PROVINCE_OWNER_FOLLOWS;
        out.u8(marker);
        // The marker, not the owner, decides what follows, so that an overridden marker still gets
        // the bytes belonging to its form. A marker matching neither branch is followed by
        // nothing.
        if (marker == desc.kingNumber) {
            out.u8(p.tax);
            out.u8(p.armyTypes[0]);
            out.u8(p.armyTypes[1]);
        } else if (marker == PROVINCE_OWNER_FOLLOWS) {
            out.u8(p.owner);
        }
    }
    out.u8(LIST_END);

    out.mark(TurnSection::Features);
    for (const FeatureRecord& f : desc.features) {
        out.u8(f.number);
        out.u8(f.x);
        out.u8(f.y);
        out.i16(f.word);
        out.u8(f.monster);
        out.u8(f.value);
        out.u8(f.kind);
    }
    out.u8(LIST_END);

    out.mark(TurnSection::Items);
    for (const ItemRecord& i : desc.items) {
        out.u8(i.number);
        out.u8(i.kind);
        // The charges byte is left out entirely for other kinds, not written as zero, so the
        // holder moves up by one byte.
        if (itemHasCharges(i.kind))
            out.u8(i.charges);
        out.i16(i.holder);
        out.string(i.name);
    }
    // This terminator depends on the file revision, unlike the fixed one of the other lists.
    out.u8(desc.itemListEnd());

    out.mark(TurnSection::Armies);
    // Armies have neither number nor terminator in the file; position alone identifies them, and
    // the header's army count says where they stop.
    for (int a = 0; a < armyCount; ++a) {
        // The skipped number still counts towards the total: a count of 300 yields 299 records.
        if (a == ARMY_WITHOUT_RECORD)
            continue;
        ArmyRecord army = padded(desc.armies, static_cast<size_t>(a), ArmyRecord{});
        out.u8(army.race);
        out.u8(army.type);
        out.u8(army.experience);
        out.u8(army.firstStatus);
        out.u8(army.x);
        // An army that is not placed ends after five bytes; a placed one takes eight.
        if (army.x != ARMY_NOT_PLACED) {
            out.u8(army.y);
            out.u8(army.leader);
            out.u8(army.status);
        }
    }

    out.mark(TurnSection::Discoveries);
    for (const DiscoveryRecord& d : desc.discoveries) {
        out.u8(d.number);
        out.string(d.name);
    }
    out.u8(LIST_END);

    out.mark(TurnSection::OwnKingdomBlock);
    const OwnKingdomBlock& own = desc.ownKingdom;
    out.raw(own.opaqueBytes);
    for (size_t k = 0; k < K; ++k)
        out.u8(padded(own.relations, k, uint8_t{0}));
    out.i16(own.vote);
    out.i16(own.movesWord0);
    out.i16(own.movesWord1);
    // The short form keeps the low 16 bits: 70000 would be written as 4464.
    if (layout.kingdomBlockLongSize == 4)
        out.i32(own.opaqueLong);
    else
        out.i16(own.opaqueLong);
    out.i16(own.movesWord2);
    out.i16(own.treatMask);
    out.i16(own.breakMask);

    out.mark(TurnSection::EndMarker);
    out.i16(desc.endMarker);

    const Trailer& t = desc.trailer;
    // Filling in any trailer section is enough to get a trailer. A changed first or closing marker
    // alone is not; that needs the present flag.
    bool trailer = t.present || !t.armyTypes.empty() || t.kingdomList || !t.characterKingdoms.empty() ||
                   t.abilityGrants || t.islandTerrains || !t.heraldry.empty();
    if (trailer) {
        out.mark(TrailerPart::ArmyTypes);
        for (int x = desc.xFirst; x <= desc.xLast; ++x) {
            for (int y = desc.yFirst; y <= desc.yLast; ++y) {
                // Every province of the region gets a pair, 450 pairs for the default 30 by 15
                // region. Entries outside the region are ignored, and of two entries for one
                // province the later wins.
                std::array<uint8_t, 2> types{15, 15};
                for (const Trailer::RegionArmyTypes& r : t.armyTypes)
                    if (r.x == x && r.y == y)
                        types = r.types;
                out.raw(types);
            }
        }
        out.mark(TrailerPart::FirstMarker);
        bool list = t.kingdomList || !t.characterKingdoms.empty();
        // A list that is requested but empty still gets its marker, followed at once by the list's
        // end byte.
        out.i16(list ? MARKER_KINGDOM_LIST : t.firstMarker);
        if (list) {
            for (const Trailer::CharacterKingdom& ck : t.characterKingdoms) {
                out.u8(ck.character);
                out.u8(ck.kingdom);
            }
            out.u8(KINGDOM_LIST_END);
        }
        // The second marker names the first section that follows.
        out.mark(TrailerPart::SecondMarker);
        // Finds the first filled section whose marker is greater than the given one, or else the
        // closing marker. This relies on the section markers rising in the order the sections are
        // written. With islands and heraldry but no grants, the markers run 16006, 16007, closing.
        auto nextMarker = [&](int after) -> int {
            if (after < MARKER_ABILITY_GRANTS && t.abilityGrants)
                return MARKER_ABILITY_GRANTS;
            if (after < MARKER_ISLANDS && t.islandTerrains)
                return MARKER_ISLANDS;
            if (after < MARKER_HERALDRY && !t.heraldry.empty())
                return MARKER_HERALDRY;
            return t.closingMarker;
        };
        // The search starts after the kingdom list even when that list was not written, since its
        // marker is the lowest.
        int marker = nextMarker(MARKER_KINGDOM_LIST);
        out.i16(marker);
        if (marker == MARKER_ABILITY_GRANTS) {
            out.mark(TrailerPart::AbilityGrants);
            for (const auto& row : *t.abilityGrants)
                out.raw(row);
            // Each section is followed by the marker of the next one present, which also selects
            // the branch taken below.
            marker = nextMarker(MARKER_ABILITY_GRANTS);
            out.i16(marker);
        }
        if (marker == MARKER_ISLANDS) {
            out.mark(TrailerPart::IslandTerrains);
            out.raw(*t.islandTerrains);
            marker = nextMarker(MARKER_ISLANDS);
            out.i16(marker);
        }
        if (marker == MARKER_HERALDRY) {
            bool first = true;
            for (const HeraldryEntry& e : t.heraldry) {
                // The first record's marker was already written by the step before; each further
                // record needs its own. Two records thus give marker, record, marker, record,
                // closing marker.
                if (!first)
                    out.i16(MARKER_HERALDRY);
                first = false;
                out.mark(TrailerPart::Heraldry);
                out.u8(static_cast<uint8_t>(e.kingdom));
                // Compared as the full int, not as the byte just written. For a kingdom at or
                // above the count only that byte goes out.
                if (e.kingdom < desc.kingdomCount)
                    out.raw(e.record);
            }
            out.i16(t.closingMarker);
        }
    }
    // Marked even when there are no extra bytes, so the last offset then equals the file's size.
    out.mark("extra bytes");
    out.bytes.insert(out.bytes.end(), desc.extraBytes.begin(), desc.extraBytes.end());
    // The buffer is a member, not a local variable, so without the move it would be copied.
    return std::move(out.bytes);
}

std::string turnFileBytes(const TurnFileDescription& desc)
{
    std::vector<uint8_t> bytes = writeTurnFile(desc);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace marl::testing
