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

uint8_t u8(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// The game as it stood `back` turns before the current one.  Heroes stood a step or two away;
// provinces changed hands (the player took two of them in the last turns); the player's taxes,
// skills and armies grew; some armies were raised and some heroes were first seen late; a hero
// lay wounded in turn 3; a few items were found and a few features sacked only lately.
mt::TurnFileDescription earlierTurn(const mt::TurnFileDescription& current, int turn)
{
    mt::TurnFileDescription s = current;
    s.turn = static_cast<int16_t>(turn);
    int back = kTurn - turn;
    int ownSeen = 0;
    for (mt::CharacterRecord& r : s.characters) {
        if (r.number < kKingdoms || r.x >= kColumns)
            continue;  // the kings keep their courts
        auto [x, y] = earlierPlace(r.number, r.x, r.y, back);
        r.x = static_cast<uint8_t>(x);
        r.y = static_cast<uint8_t>(y);
        if (r.kingdom == kKing) {
            for (uint8_t& skill : r.skills)
                if (skill > 0)
                    skill = u8(skill - (back + r.number % 2) / 2);
            if (turn == 3 && ownSeen == 1)
                r.conditionFlags = 0x20;
            // The last hero to join the kingdom came in turn 4: before that he was a stranger.
            if (++ownSeen == 6 && back >= 2) {
                r.kingdom = 255;
                r.x = r.y = 255;
            }
        } else if (r.number % 5 == 0 && back >= 3) {
            r.x = r.y = 255;  // first seen in turn 3
        }
    }
    std::erase_if(s.locatedCharacters, [&](const mt::LocatedCharacter& l) { return l.number % 4 == 0 && back >= 2; });
    for (auto& l : s.locatedCharacters) {
        auto [x, y] = earlierPlace(l.number, l.x, l.y, back);
        l.x = static_cast<uint8_t>(x);
        l.y = static_cast<uint8_t>(y);
    }

    // Armies follow their leaders; some were raised late, and the player's were greener.
    for (size_t a = 0; a < s.armies.size(); ++a) {
        mt::ArmyRecord& army = s.armies[a];
        if (army.x >= kColumns)
            continue;
        if (a % 7 == 3 && back >= 1 + static_cast<int>(a % 3)) {
            army = mt::ArmyRecord{};
            continue;
        }
        for (const mt::CharacterRecord& r : s.characters)
            if (r.number == army.leader && r.x < kColumns) {
                army.x = r.x;
                army.y = r.y;
            }
        bool own = false;
        for (const mt::CharacterRecord& r : current.characters)
            own = own || (r.number == army.leader && r.kingdom == kKing);
        if (own)
            army.experience = u8(army.experience - back / 2);
    }

    // Provinces that changed hands: every fourth one was held by another kingdom until the turn its
    // number gives, and the player's taxes rose a little each turn.
    for (size_t i = 0; i < s.provinces.size(); ++i) {
        mt::ProvinceRecord& p = s.provinces[i];
        int takenIn = 2 + static_cast<int>(i / 4) % 5;  // 2..6: 6 and above never within the game
        bool changed = i % 4 == 1 && p.owner < kKingdoms && turn < takenIn;
        if (changed) {
            int owner = (p.owner + 3 + static_cast<int>(i) % 2) % kKingdoms;
            if (owner == kKing)
                owner = (owner + 1) % kKingdoms;
            if (p.owner == kKing)
                p.tax = 0;
            p.owner = u8(owner);
            s.setTax(p.x, p.y, u8(static_cast<int>(i) % 11));
        } else if (p.owner == kKing && i % 3 == 0) {
            p.tax = u8(p.tax - back / 2);
            s.setTax(p.x, p.y, u8(std::min<int>(p.tax, 15)));
        }
        // What the current turn no longer sees was seen 1 to 3 turns before.
        if (p.infoLevel == 0 && back >= 1 + static_cast<int>(i) % 3)
            p.infoLevel = 20;
        // Some foreign provinces were seen only every other turn.
        if (p.owner != kKing && i % 30 == 2 && (turn + static_cast<int>(i)) % 2 == 0)
            p.infoLevel = 0;
    }

    // A warband seen in the last turns that is out of sight now, and a hero known by name only now
    // who was seen then.
    if (back <= 2) {
        for (size_t a = 200; a < s.armies.size(); ++a)
            if (a != 255 && s.armies[a].x >= kColumns) {
                s.armies[a] = {.race = 2, .type = 3, .experience = 2, .firstStatus = 4, .x = 12, .y = 6,
                               .leader = 254, .status = 4};
                break;
            }
        // (Not Aurek Vance, whom only the other kings' reports tell of.)
        for (int c = kKingdoms; c < static_cast<int>(s.characterNames.size()); ++c) {
            if (s.characterNames[static_cast<size_t>(c)] == "Aurek Vance")
                continue;
            bool placed = std::ranges::any_of(s.characters, [&](const mt::CharacterRecord& r) { return r.number == c; }) ||
                          std::ranges::any_of(s.locatedCharacters, [&](const mt::LocatedCharacter& l) { return l.number == c; });
            if (!placed && !s.characterNames[static_cast<size_t>(c)].empty()) {
                s.locatedCharacters.push_back({static_cast<uint8_t>(c), 14, 7});
                break;
            }
        }
    }

    // Items found lately, features sacked lately.
    for (mt::ItemRecord& item : s.items)
        if ((item.number % 3 == 0 && back >= 1) || (item.number % 3 == 1 && back >= 3))
            item.holder = 254;
    for (mt::FeatureRecord& f : s.features)
        if (f.monster == 60 && f.number % 2 == 0 && back >= 1)
            f.monster = u8(f.number % 59);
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
    if (reporter == kKing) {
        // The fiscal lines the program reads for the player's own turns (turn 4's are the sample's).
        static const int kTreasury[] = {9800, 12650, 11900, 15300};
        static const int kRevenues[] = {4700, 5150, 5400, 5900};
        static const int kExpenses[] = {3900, 4300, 4950, 4600};
        size_t when = static_cast<size_t>(std::clamp(turn, 0, 3));
        line(format("  Gold in treasury:  %d", kTreasury[when]));
        line(format("  Expected Revenues: %d", kRevenues[when]));
        line(format("  Expected Expenses: %d", kExpenses[when]));
    }
    line(format("  Taxes brought in %d gold this turn.", 900 + 40 * turn));
    line("");
    line("GENERAL INTELLIGENCE REPORT");
    line("");
    int back = kTurn - 1 - turn;  // results printed after turn `turn` tell of the turn-(turn+1) positions
    for (int offset = 1; offset <= 3; ++offset) {
        int k = (reporter + offset * 2 + turn) % kKingdoms;
        if (k == reporter)
            continue;
        line(format("Kingdom of %s (#%d)", kingdomName(w, k).c_str(), k));
        std::vector<Report> heroes = heroesOf(w, k);
        for (size_t i = 0; i < heroes.size(); ++i) {
            const Report& r = heroes[i];
            if ((r.number + turn + reporter) % 3 == 0)
                continue;  // not every agent reports every hero
            const HeroInfo& h = *r.hero;
            int hx = h.x == 255 ? (r.number * 7) % kColumns : h.x;
            int hy = h.y == 255 ? (r.number * 5) % kRows : h.y;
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
