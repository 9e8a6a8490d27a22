// Writes the bundled sample game into a directory: the turn-result file XK12T5.K3 of kingdom 3
// (Dunmere), the moderator's results text SE12T4.K3 that goes with it, and the ally Brightwater's
// turn file XK12T5.K1 and auxiliary file AUX12.K1 for merging.  Given a second directory, it
// writes there the player's turn as the moderator sends it: packed into PK12T5.K3, a zip archive
// of XK12T5.K3 and SE12T4.K3.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "samples/SampleAlly.h"
#include "samples/SampleHeraldry.h"
#include "samples/SampleHistory.h"
#include "samples/SampleTurn.h"
#include "samples/SampleWorld.h"
#include "tests/support/TurnFileWriter.h"
#include "tests/support/ZipWriter.h"

namespace {

using namespace marl::sample;
namespace mt = marl::testing;

// Keeps the low eight bits, so 256 would become 0 without warning. The markers 254 and 255 still
// fit.
uint8_t u8(int v) { return static_cast<uint8_t>(v); }

// Translates the world into the description that mt::writeTurnFile turns into bytes. Kings come
// first and heroes second, so that character numbers 0 to 9 and 10 upwards agree with the indexes
// used in payBlock, races and statuses.
mt::TurnFileDescription buildPlayerTurn(const SampleWorld& w)
{
    mt::TurnFileDescription s = sampleTurnHeader(w, kKing);

    // Kings' records.  The player knows where the neighbouring kings stand.
    for (int k = 0; k < kKingdoms; ++k) {
        const KingdomInfo& info = w.kingdoms[static_cast<size_t>(k)];
        mt::CharacterRecord r;
        r.number = u8(k);
        r.kingdom = u8(k);
        r.alignment = u8(info.alignment);
        r.temperament = 2;
        // Only these five kings get a position; the others keep the default coordinates of a new
        // record.
        bool seen = k == kKing || k == 9 || k == 5 || k == 2 || k == 0;
        if (seen) {
            r.x = u8(info.homeX);
            r.y = u8(info.homeY);
        }
        // The player's king gets full skill tables and a phase range of 0 to 4. Every other king
        // gets the same two skills, 0 and 4.
        if (k == kKing) {
            static const uint8_t kingSkills[15] = {4, 3, 1, 2, 4, 0, 0, 0, 0, 0, 1, 0, 2, 1, 2};
            static const uint8_t kingAptitudes[15] = {7, 6, 3, 5, 7, 2, 1, 1, 2, 1, 4, 2, 5, 4, 5};
            for (int i = 0; i < 15; ++i) {
                r.skills[static_cast<size_t>(i)] = kingSkills[i];
                r.modifiedSkills[static_cast<size_t>(i)] = kingAptitudes[i];
            }
            r.firstPhase = 0;
            r.lastPhase = 4;
        } else {
            r.skills[0] = 3;
            r.skills[4] = 2;
        }
        s.payBlock[static_cast<size_t>(k)] = 0;
        s.characters.push_back(r);
    }

    // Heroes.
    for (size_t i = 0; i < w.heroes.size(); ++i) {
        const HeroInfo& h = w.heroes[i];
        // Heroes are numbered after the kings, so heroes[0] is character 10. Name, race, status
        // and pay are stored before the early exits below, so they are present even for a hero who
        // gets no full record.
        int c = kKingdoms + static_cast<int>(i);
        s.characterNames.push_back(h.name);
        s.races[static_cast<size_t>(c)] = u8(h.race);
        s.statuses[static_cast<size_t>(c)] = u8(h.status);
        // Pay is known for the kingdom's own heroes and for those who offer their service.
        if (h.kingdom == kKing || h.status == 2)
            s.payBlock[static_cast<size_t>(c)] = u8(h.pay);
        // This test must come before the full record, which would present 255 as a kingdom. Rhun
        // the Hooded, heroes[17], leaves only the entry {27, 12, 4}.
        if (h.kingdom == 255) {
            // Seen, but whom they serve is not known.
            s.locatedCharacters.push_back({u8(c), u8(h.x), u8(h.y)});
            continue;
        }
        if (h.x == 255)
            continue;  // known by name only
        mt::CharacterRecord r;
        r.number = u8(c);
        r.kingdom = u8(h.kingdom);
        r.x = u8(h.x);
        r.y = u8(h.y);
        r.alignment = u8(h.alignment);
        r.temperament = u8(h.temperament);
        r.skills[static_cast<size_t>(h.mainSkill)] = u8(h.mainLevel);
        // Without this test a second skill equal to the main one would overwrite the main level.
        if (h.secondSkill != h.mainSkill)
            r.skills[static_cast<size_t>(h.secondSkill)] = u8(h.secondLevel);
        // Adds 0 to 5 to each skill, varied by skill and character, so the modified value is not
        // below the skill itself. For Maud Ferrow, character 11, skill 12 at level 4 gives (36 +
        // 11) % 6 + 4 = 9.
        for (int sk = 0; sk < 15; ++sk)
            r.modifiedSkills[static_cast<size_t>(sk)] = u8((sk * 3 + c) % 6 + r.skills[static_cast<size_t>(sk)]);
        // A dead hero of Dunmere still gets a record, but no phases are set in it.
        if (h.kingdom == kKing && h.status != 0) {
            r.firstPhase = 0;
            r.lastPhase = 4;
        }
        s.characters.push_back(r);
    }

    // Provinces, their taxes and army types.
    for (const ProvinceInfo& p : w.provinces) {
        mt::ProvinceRecord r;
        r.x = u8(p.x);
        r.y = u8(p.y);
        r.name = p.name;
        r.terrain = u8(p.terrain);
        r.race = u8(p.race);
        r.infoLevel = u8(p.infoLevel);
        r.owner = u8(p.owner);
        r.tax = u8(p.tax);
        r.armyTypes = {u8(p.armyType0), u8(p.armyType1)};
        s.provinces.push_back(r);
        // The tax table is capped at 15 for Dunmere, whose rolled taxes reach 19, while the
        // province record above keeps the full figure: a tax of 18 is stored as 18 there and 15
        // here.
        s.setTax(p.x, p.y, u8(p.owner == kKing ? (p.tax > 15 ? 15 : p.tax) : p.tax));
        // The army types go into the trailer as well as the province record; both are filled from
        // the same fields so that they agree.
        s.trailer.armyTypes.push_back({u8(p.x), u8(p.y), {u8(p.armyType0), u8(p.armyType1)}});
    }

    for (const FeatureInfo& f : w.features) {
        mt::FeatureRecord r;
        r.number = u8(f.number);
        r.x = u8(f.x);
        r.y = u8(f.y);
        r.kind = u8(f.kind);
        r.monster = u8(f.monster);
        // Spreads the values over 0 to 199, which fits a byte; feature 10 gets 370 % 200 = 170.
        r.value = u8((f.number * 37) % 200);
        s.features.push_back(r);
    }

    for (const ItemInfo& it : w.items)
        s.items.push_back({u8(it.number), u8(it.kind), u8(it.charges), static_cast<int16_t>(it.holder), it.name});

    // The list is indexed by army number, so all slots must exist before the loop. Number 255 has
    // no army and keeps its default record.
    s.armies.assign(static_cast<size_t>(w.armyCount), mt::ArmyRecord{});
    for (const ArmyInfo& a : w.armies) {
        mt::ArmyRecord r;
        r.race = u8(a.race);
        r.type = u8(a.type);
        r.experience = u8(a.experience);
        r.firstStatus = u8(a.status);
        r.x = u8(a.x);
        r.y = u8(a.y);
        r.leader = u8(a.leader);
        r.status = u8(a.status);
        s.armies[static_cast<size_t>(a.number)] = r;
    }

    for (const auto& [number, name] : w.discoveries)
        s.discoveries.push_back({u8(number), name});

    // Repeats the relation column of the kingdom table in buildSampleWorld, in the same order;
    // change both together.
    static const uint8_t kRelations[kKingdoms] = {2, 3, 0, 4, 1, 0, 2, 3, 2, 1};
    s.ownKingdom.relations.assign(kRelations, kRelations + kKingdoms);
    s.ownKingdom.vote = 255;
    s.ownKingdom.movesWord0 = 12;
    s.ownKingdom.movesWord1 = 3;
    s.ownKingdom.movesWord2 = 5;

    // The trailer: whom two wanderers now serve, the ability table, islands, heraldry.
    s.trailer.present = true;
    s.trailer.kingdomList = true;
    // Character 28 is heroes[18], Ottokar, and 6 is his kingdom in the hero table. The index is
    // written out, so it must be adjusted if heroes are inserted before him.
    s.trailer.characterKingdoms.push_back({u8(kKingdoms + 18), 6});
    std::array<std::array<uint8_t, 6>, 15> grants{};
    // Row sk holds the six numbers from sk * 6 on, rotated by sk places, so each of 0 to 89 occurs
    // once. Row 1 reads 7, 8, 9, 10, 11, 6.
    for (int sk = 0; sk < 15; ++sk)
        for (int j = 0; j < 6; ++j)
            grants[static_cast<size_t>(sk)][static_cast<size_t>(j)] = u8(sk * 6 + (j + sk) % 6);
    s.trailer.abilityGrants = grants;
    std::array<uint8_t, 450> islands;
    // The array starts with indeterminate contents, and provinces that are not reported are not
    // written below; they keep 6, no island.
    islands.fill(6);
    // Cells are stored column by column: (8, 5) goes to 8 * 15 + 5 = 125.
    for (const ProvinceInfo& p : w.provinces)
        islands[static_cast<size_t>(p.x * kRows + p.y)] = u8(p.islandTerrain);
    s.trailer.islandTerrains = islands;
    for (auto& [kingdom, record] : sampleHeraldry()) {
        mt::HeraldryEntry e;
        e.kingdom = kingdom;
        e.record = record;
        // The motto is taken from inside the record itself, so the entry's text and its bytes come
        // from one source.
        e.setMotto(reinterpret_cast<const char*>(record.data() + marl::HERALDRY_MOTTO));
        s.trailer.heraldry.push_back(e);
    }
    return s;
}

// Writes under a temporary name beside the target and then renames it, so a write that fails does
// not leave a partial file under the final name. Returns false if the file cannot be opened,
// written or renamed.
bool writeBytes(const std::filesystem::path& path, const void* data, size_t size)
{
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        // The inner block ends the stream's life, which flushes and closes the file before the
        // rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out)
            return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    return !ec;
}

}  // namespace

// Returns 2 for a wrong number of arguments, 1 when a file cannot be written and 0 on success.
int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: marldesk-make-sample DIRECTORY [PACKED-DIRECTORY]\n");
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::error_code ec;
    // The error code keeps this call from throwing; if the directory is missing afterwards, the
    // first writeBytes fails and reports it.
    std::filesystem::create_directories(dir, ec);

    SampleWorld world = buildSampleWorld();
    mt::TurnFileDescription desc = buildPlayerTurn(world);
    std::vector<uint8_t> xk = mt::writeTurnFile(desc);
    std::string se;
    for (const std::string& line : sampleResultsText(world))
        se += line + "\r\n";

    // The chain stops at the first failure, and files already written stay in place. The history
    // gets the same description as the current turn and writes through writeBytes too.
    if (!writeBytes(dir / "XK12T5.K3", xk.data(), xk.size()) ||
        !writeBytes(dir / "SE12T4.K3", se.data(), se.size()) ||
        !writeSampleHistory(world, desc, [&](const std::string& name, const std::string& bytes) {
            return writeBytes(dir / name, bytes.data(), bytes.size());
        })) {
        std::fprintf(stderr, "marldesk-make-sample: cannot write into %s\n", dir.string().c_str());
        return 1;
    }
    // The ally Brightwater's turn file of the same turn and its auxiliary file, for merging.
    std::vector<uint8_t> ally = mt::writeTurnFile(buildAllyTurn(world));
    std::string aux = buildAllyAuxText(world);
    if (!writeBytes(dir / "XK12T5.K1", ally.data(), ally.size()) ||
        !writeBytes(dir / "AUX12.K1", aux.data(), aux.size())) {
        std::fprintf(stderr, "marldesk-make-sample: cannot write into %s\n", dir.string().c_str());
        return 1;
    }
    if (argc == 3) {
        std::filesystem::path packedDir = argv[2];
        std::filesystem::create_directories(packedDir, ec);
        // Packs the same bytes as the loose files, so both forms of the turn have equal contents.
        std::string packed = mt::buildZip({{"XK12T5.K3", std::string(xk.begin(), xk.end())}, {"SE12T4.K3", se}});
        if (!writeBytes(packedDir / "PK12T5.K3", packed.data(), packed.size())) {
            std::fprintf(stderr, "marldesk-make-sample: cannot write into %s\n", packedDir.string().c_str());
            return 1;
        }
    }
    return 0;
}
