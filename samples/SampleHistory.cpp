/*
 * Invents the sample game's past from its present. writeSampleHistory goes through the earlier
 * turns and hands finished bytes to the caller's write function: turn files from earlierTurn,
 * which moves the characters of the current turn back, and printed texts from resultsText, which
 * reports on heroes of the world. Both find earlier positions through earlierPlace, so a hero
 * starting from the same place is found at the same spot in either. Nothing is random, and a
 * second run gives the same files.
 */
#include "samples/SampleHistory.h"

#include <algorithm>
#include <vector>

#include "core/support/Format.h"

namespace marl::sample {

namespace {

namespace mt = marl::testing;

// The kings whose printed results the sample has besides Dunmere's.
constexpr int kReporters[] = {1, 5, 9};
// Chosen by a remainder of 5 in resultsText, which has to change along with the number of phrases.
constexpr const char* kSeasons[] = {"In spring", "In early summer", "In late summer", "In fall", "In early winter"};

std::string provinceAt(const SampleWorld& w, int x, int y)
{
    for (const ProvinceInfo& p : w.provinces)
        if (p.x == x && p.y == y)
            return p.name;
    return "the wilds";
}

// Where a character stood `back` turns before the current one: a step or two away each turn.
std::pair<int, int> earlierPlace(int c, int x, int y, int back)
{
    // Each step adds -1, 0 or 1 to either coordinate. Character 13 at (5, 5) was at (6, 4) one
    // turn back and at (5, 4) two turns back. The steps for a larger back begin with those for a
    // smaller one, which makes the places one continuous path; the clamp comes after the last step
    // and keeps the result on the map.
    for (int i = 1; i <= back; ++i) {
        x += (c + i) % 3 - 1;
        y += (c * 2 + i) % 3 - 1;
    }
    return {std::clamp(x, 0, kColumns - 1), std::clamp(y, 0, kRows - 1)};
}

mt::TurnFileDescription earlierTurn(const mt::TurnFileDescription& current, int turn)
{
    // Everything except the turn number and the positions stays as in the current turn.
    mt::TurnFileDescription s = current;
    s.turn = turn;
    int back = kTurn - turn;
    for (mt::CharacterRecord& r : s.characters) {
        // An x at or beyond kColumns is no place on the map; moving it would let the clamp turn it
        // into a real province.
        if (r.number < kKingdoms || r.x >= kColumns)
            continue;  // the kings keep their courts
        auto [x, y] = earlierPlace(r.number, r.x, r.y, back);
        r.x = static_cast<uint8_t>(x);
        r.y = static_cast<uint8_t>(y);
    }
    for (auto& l : s.locatedCharacters) {
        auto [x, y] = earlierPlace(l.number, l.x, l.y, back);
        l.x = static_cast<uint8_t>(x);
        l.y = static_cast<uint8_t>(y);
    }
    return s;
}

std::string kingdomName(const SampleWorld& w, int k) { return w.kingdoms[static_cast<size_t>(k)].name; }

// The heroes of kingdom k in the world, with the place they are reported at `back` turns ago.
struct Report {
    // Points into the world's hero list, so a Report must not outlive the world.
    const HeroInfo* hero;
    int number;
};
// Takes the heroes of the kingdom with status 4, numbered by their position in the whole world
// list, not in this one.
std::vector<Report> heroesOf(const SampleWorld& w, int k)
{
    std::vector<Report> list;
    for (size_t i = 0; i < w.heroes.size(); ++i)
        if (w.heroes[i].kingdom == k && w.heroes[i].status == 4)
            list.push_back({&w.heroes[i], kKingdoms + static_cast<int>(i)});
    return list;
}

// A results text of king `reporter` printed after turn `turn`, ending with its intelligence report
// on a few other kingdoms.
std::string resultsText(const SampleWorld& w, int reporter, int turn)
{
    std::vector<std::string> t;
    auto line = [&](std::string s) { t.push_back(std::move(s)); };
    std::string rule(78, '=');
    line(rule);
    line(format("                RESULTS OF TURN %d FOR THE KINGDOM OF %s", turn, kingdomName(w, reporter).c_str()));
    line(rule);
    line("");
    line(format("Kingdom of %s #%d", kingdomName(w, reporter).c_str(), reporter));
    line(format("  The treasury of %s holds %d gold.", kingdomName(w, reporter).c_str(), 4000 + 350 * turn + 90 * reporter));
    line(format("  Taxes brought in %d gold this turn.", 900 + 40 * turn));
    line("");
    line("GENERAL INTELLIGENCE REPORT");
    line("");
    int back = kTurn - 1 - turn;  // results printed after turn `turn` tell of the turn-(turn+1) positions
    for (int offset = 1; offset <= 3; ++offset) {
        // Picks kingdoms two apart, shifted by the turn: with ten kingdoms, king 1 reports on 5, 7
        // and 9 after turn 2. After turn 4 the third pick is 11 % 10 = 1, himself, and is skipped.
        int k = (reporter + offset * 2 + turn) % kKingdoms;
        if (k == reporter)
            continue;
        line(format("Kingdom of %s (#%d)", kingdomName(w, k).c_str(), k));
        std::vector<Report> heroes = heroesOf(w, k);
        for (size_t i = 0; i < heroes.size(); ++i) {
            const Report& r = heroes[i];
            // Leaves out about a third of the heroes, others each turn: 22 + 3 + 5 = 30 drops hero
            // 22 from king 5's text after turn 3.
            if ((r.number + turn + reporter) % 3 == 0)
                continue;  // not every agent reports every hero
            const HeroInfo& h = *r.hero;
            // 255 means that the world gives no place; a fixed one is worked out from the number,
            // so the hero's path still hangs together between texts.
            int hx = h.x == 255 ? (r.number * 7) % kColumns : h.x;
            int hy = h.y == 255 ? (r.number * 5) % kRows : h.y;
            // For turns before kTurn back is 0 or more; the limit matters only for a later turn,
            // which would use the current place.
            auto [x, y] = earlierPlace(r.number, hx, hy, std::max(back, 0));
            const char* season = kSeasons[static_cast<size_t>(r.number + turn) % 5];
            line(format("  Agents:  %s, %s was seen travelling through %s.", season, h.name, provinceAt(w, x, y).c_str()));
        }
        line(format("  From the border: the banners of %s fly over %s.", kingdomName(w, k).c_str(),
                    provinceAt(w, w.kingdoms[static_cast<size_t>(k)].homeX, w.kingdoms[static_cast<size_t>(k)].homeY).c_str()));
    }
    line("");
    line(rule);
    line(format("                    END OF RESULTS FOR %s", kingdomName(w, reporter).c_str()));
    line(rule);
    std::string bytes;
    for (const std::string& l : t)
        bytes += l + "\r\n";
    return bytes;
}

}  // namespace

// currentTurn has to be the description of turn kTurn, since the steps back are counted from
// there. Files written before a failure are left in place.
bool writeSampleHistory(const SampleWorld& world, const mt::TurnFileDescription& currentTurn,
                        const std::function<bool(const std::string&, const std::string&)>& write)
{
    // The turn file of a turn goes with the results printed after the one before, so the first
    // pair is turn 1 with the text of turn 0.
    for (int turn = 1; turn < kTurn; ++turn) {
        std::vector<uint8_t> xk = mt::writeTurnFile(earlierTurn(currentTurn, turn));
        // The string is built from a range and not from a C string, so zero bytes in the turn file
        // are kept.
        if (!write(format("XK%dT%d.K%d", kGame, turn, kKing), std::string(xk.begin(), xk.end())))
            return false;
        if (!write(format("SE%dT%d.K%d", kGame, turn - 1, kKing), resultsText(world, kKing, turn - 1)))
            return false;
    }
    for (int turn = 0; turn < kTurn; ++turn)
        for (int reporter : kReporters)
            if (!write(format("SE%dT%d.K%d", kGame, turn, reporter), resultsText(world, reporter, turn)))
                return false;
    return true;
}

}  // namespace marl::sample
