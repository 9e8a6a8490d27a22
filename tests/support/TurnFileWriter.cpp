#include "tests/support/TurnFileWriter.h"

#include <algorithm>
#include <cstring>

namespace marl::testing {

namespace {

class Out {
public:
    explicit Out(std::vector<SectionOffset>* sections) : sections_(sections) {}

    void u8(unsigned v) { bytes.push_back(static_cast<uint8_t>(v)); }
    void i16(int v)
    {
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
        bytes[start] = static_cast<uint8_t>(std::min<size_t>(s.size(), 255));
        std::memcpy(bytes.data() + start + 1, s.data(), std::min(s.size(), n - 1));
    }
    template <size_t N>
    void raw(const std::array<uint8_t, N>& a)
    {
        bytes.insert(bytes.end(), a.begin(), a.end());
    }
    void mark(const char* section)
    {
        if (sections_)
            sections_->push_back({section, bytes.size()});
    }

    std::vector<uint8_t> bytes;

private:
    std::vector<SectionOffset>* sections_;
};

void put16(std::array<uint8_t, kTurnHeaderSize>& h, size_t offset, int v)
{
    auto w = static_cast<uint16_t>(v);
    h[offset] = static_cast<uint8_t>(w & 0xFF);
    h[offset + 1] = static_cast<uint8_t>(w >> 8);
}

template <typename T>
T padded(const std::vector<T>& v, size_t i, T fill)
{
    return i < v.size() ? v[i] : fill;
}

}  // namespace

void HeraldryEntry::setMotto(const std::string& motto)
{
    std::fill(record.begin() + 129, record.end(), uint8_t{0});
    record[129] = static_cast<uint8_t>(std::min<size_t>(motto.size(), 255));
    std::memcpy(record.data() + 130, motto.data(), std::min<size_t>(motto.size(), 60));
}

void TurnFileDescription::setTax(int x, int y, uint8_t tax)
{
    if (formatVersion < 4) {
        size_t at = static_cast<size_t>(9 * x + y);
        if (at < taxBlock.size())
            taxBlock[at] = tax;
        return;
    }
    size_t at = static_cast<size_t>(16 + 16 * y + x / 2);
    if (at >= taxBlock.size())
        return;
    uint8_t& b = taxBlock[at];
    if (x % 2 == 0)
        b = static_cast<uint8_t>((b & 0xF0) | (tax & 0x0F));
    else
        b = static_cast<uint8_t>((b & 0x0F) | ((tax & 0x0F) << 4));
}

std::vector<uint8_t> writeTurnFile(const TurnFileDescription& desc, std::vector<SectionOffset>* sections)
{
    const bool v4 = desc.formatVersion >= 4;
    const size_t K = static_cast<size_t>(desc.kingdomSlots());
    const size_t M = static_cast<size_t>(desc.maxCharacters());

    int featureCount = desc.featureCount;
    if (featureCount == -1) {
        featureCount = desc.kingdomCount;
        for (const FeatureRecord& f : desc.features)
            featureCount = std::max(featureCount, f.number + 1);
    }
    int itemCount = desc.itemCount;
    if (itemCount == -1) {
        itemCount = 0;
        for (const ItemRecord& i : desc.items)
            itemCount = std::max(itemCount, i.number + 1);
    }
    int armyCount = desc.armyCount == -1 ? static_cast<int>(desc.armies.size()) : desc.armyCount;
    int characterCount = desc.characterCount;
    if (characterCount == -1) {
        characterCount = static_cast<int>(desc.characterNames.size());
        for (const CharacterRecord& c : desc.characters)
            characterCount = std::max(characterCount, c.number + 1);
    }

    std::array<uint8_t, kTurnHeaderSize> h = desc.headerBytes;
    put16(h, 0, desc.fileRevision);
    h[2] = desc.largeWorld;
    h[3] = desc.kingNumber;
    put16(h, 17, desc.turn);
    put16(h, 27, desc.xFirst);
    put16(h, 29, desc.xLast);
    put16(h, 31, desc.yLast);
    put16(h, 33, desc.yFirst);
    put16(h, 35, desc.formatVersion);
    put16(h, 39, desc.voteState);
    put16(h, 43, desc.variant);
    put16(h, 47, desc.gameNumber);
    put16(h, 49, desc.dueDay);
    put16(h, 51, desc.dueMonth);
    put16(h, 53, desc.dueYear);
    put16(h, 59, featureCount);
    put16(h, 71, armyCount);
    put16(h, 73, desc.kingdomCount);
    put16(h, 75, characterCount);
    put16(h, 184, itemCount);
    std::copy(desc.taxBlock.begin(), desc.taxBlock.end(), h.begin() + kTaxBlockOffset);
    std::copy(desc.payBlock.begin(), desc.payBlock.end(), h.begin() + kPayBlockOffset);

    Out out(sections);
    out.mark("header");
    out.raw(h);

    out.mark("character names");
    for (size_t c = 0; c < M; ++c)
        out.string(padded(desc.characterNames, c, std::string()));

    out.mark("character records");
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
            if (v4)
                out.i16(p);
            else
                out.u8(static_cast<uint8_t>(p));
        }
        out.u8(c.firstPhase);
        out.u8(c.lastPhase);
    }
    out.u8(254);

    out.mark("located characters");
    for (const LocatedCharacter& c : desc.locatedCharacters) {
        out.u8(c.number);
        out.u8(c.x);
        out.u8(c.y);
    }
    out.u8(254);

    out.mark("races");
    for (size_t c = 0; c <= M; ++c)
        out.u8(padded(desc.races, c, uint8_t{0}));
    out.mark("statuses");
    for (size_t c = 0; c <= M; ++c)
        out.u8(padded(desc.statuses, c, uint8_t{7}));

    out.mark("kingdom bytes");
    for (size_t k = 0; k < K; ++k)
        out.u8(padded(desc.genderCodes, k, uint8_t{'M'}));
    out.mark("own kingdom word");
    out.i16(desc.ownKingdomWord);
    out.mark("titles");
    for (size_t k = 0; k < K; ++k)
        out.slot(padded(desc.titles, k, std::string()), 16);
    out.mark("second names");
    for (size_t k = 0; k < K; ++k)
        out.slot(padded(desc.secondNames, k, std::string()), 16);

    out.mark("provinces");
    for (const ProvinceRecord& p : desc.provinces) {
        out.u8(p.x);
        out.u8(p.y);
        out.string(p.name);
        out.u8(p.terrain);
        out.u8(p.race);
        out.i16(p.flags);
        out.u8(p.infoLevel);
        uint8_t marker = p.marker ? *p.marker
                         : p.owner == desc.kingNumber ? desc.kingNumber
                         : p.owner == 254             ? uint8_t{254}
                                                      : uint8_t{255};
        out.u8(marker);
        if (marker == desc.kingNumber) {
            out.u8(p.tax);
            out.u8(p.armyTypes[0]);
            out.u8(p.armyTypes[1]);
        } else if (marker == 255) {
            out.u8(p.owner);
        }
    }
    out.u8(254);

    out.mark("features");
    for (const FeatureRecord& f : desc.features) {
        out.u8(f.number);
        out.u8(f.x);
        out.u8(f.y);
        out.i16(f.word);
        out.u8(f.monster);
        out.u8(f.value);
        out.u8(f.kind);
    }
    out.u8(254);

    out.mark("items");
    for (const ItemRecord& i : desc.items) {
        out.u8(i.number);
        out.u8(i.kind);
        if (i.kind > 69 && i.kind < 92)
            out.u8(i.charges);
        out.i16(i.holder);
        out.string(i.name);
    }
    out.u8(desc.itemListEnd());

    out.mark("armies");
    for (int a = 0; a < armyCount; ++a) {
        if (a == 255)
            continue;
        ArmyRecord army = padded(desc.armies, static_cast<size_t>(a), ArmyRecord{});
        out.u8(army.race);
        out.u8(army.type);
        out.u8(army.experience);
        out.u8(army.firstStatus);
        out.u8(army.x);
        if (army.x != 254) {
            out.u8(army.y);
            out.u8(army.leader);
            out.u8(army.status);
        }
    }

    out.mark("discoveries");
    for (const DiscoveryRecord& d : desc.discoveries) {
        out.u8(d.number);
        out.string(d.name);
    }
    out.u8(254);

    out.mark("own kingdom block");
    const OwnKingdomBlock& own = desc.ownKingdom;
    out.raw(own.opaqueBytes);
    for (size_t k = 0; k < K; ++k)
        out.u8(padded(own.relations, k, uint8_t{0}));
    out.i16(own.vote);
    out.i16(own.movesWord0);
    out.i16(own.movesWord1);
    if (v4)
        out.i32(own.opaqueLong);
    else
        out.i16(own.opaqueLong);
    out.i16(own.movesWord2);
    out.i16(own.treatMask);
    out.i16(own.breakMask);

    out.mark("end marker");
    out.i16(desc.endMarker);

    const Trailer& t = desc.trailer;
    bool trailer = t.present || !t.armyTypes.empty() || t.kingdomList || !t.characterKingdoms.empty() ||
                   t.abilityGrants || t.islandTerrains || !t.heraldry.empty();
    if (trailer) {
        out.mark("trailer army types");
        for (int x = desc.xFirst; x <= desc.xLast; ++x) {
            for (int y = desc.yFirst; y <= desc.yLast; ++y) {
                std::array<uint8_t, 2> types{15, 15};
                for (const Trailer::RegionArmyTypes& r : t.armyTypes)
                    if (r.x == x && r.y == y)
                        types = r.types;
                out.raw(types);
            }
        }
        out.mark("trailer first marker");
        bool list = t.kingdomList || !t.characterKingdoms.empty();
        out.i16(list ? 16004 : t.firstMarker);
        if (list) {
            for (const Trailer::CharacterKingdom& ck : t.characterKingdoms) {
                out.u8(ck.character);
                out.u8(ck.kingdom);
            }
            out.u8(255);
        }
        // The second marker names the first section that follows.
        out.mark("trailer second marker");
        auto nextMarker = [&](int after) -> int {
            if (after < 16005 && t.abilityGrants)
                return 16005;
            if (after < 16006 && t.islandTerrains)
                return 16006;
            if (after < 16007 && !t.heraldry.empty())
                return 16007;
            return t.closingMarker;
        };
        int marker = nextMarker(16004);
        out.i16(marker);
        if (marker == 16005) {
            out.mark("ability grants");
            for (const auto& row : *t.abilityGrants)
                out.raw(row);
            marker = nextMarker(16005);
            out.i16(marker);
        }
        if (marker == 16006) {
            out.mark("island terrains");
            out.raw(*t.islandTerrains);
            marker = nextMarker(16006);
            out.i16(marker);
        }
        if (marker == 16007) {
            bool first = true;
            for (const HeraldryEntry& e : t.heraldry) {
                if (!first)
                    out.i16(16007);
                first = false;
                out.mark("heraldry record");
                out.u8(static_cast<uint8_t>(e.kingdom));
                if (e.kingdom < desc.kingdomCount)
                    out.raw(e.record);
            }
            out.i16(t.closingMarker);
        }
    }
    out.mark("extra bytes");
    out.bytes.insert(out.bytes.end(), desc.extraBytes.begin(), desc.extraBytes.end());
    return std::move(out.bytes);
}

std::string turnFileBytes(const TurnFileDescription& desc)
{
    std::vector<uint8_t> bytes = writeTurnFile(desc);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace marl::testing
