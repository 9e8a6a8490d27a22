#include "core/analysis/HeroSightings.h"

#include <algorithm>

#include "core/analysis/HeroAnalysis.h"
#include "core/model/GameDocument.h"
#include "core/support/Format.h"

namespace marl {

std::vector<HeroSighting> heroSightings(const GameDocument& doc, const std::vector<const GameDocument*>& openDocuments)
{
    std::vector<HeroSighting> out;
    visitSightings(doc, openDocuments, [&](int k, const GameDocument& latest, const SightingTable& table) {
        int count = std::min<int>(latest.characterCount, kCharacterSlots);
        for (int c = 0; c < count; ++c) {
            const Sighting& s = table[static_cast<size_t>(c)];
            // The kingdom's own number is always "seen"; only a known province goes on the map.
            if (!s.seen || s.column < 0 || s.row < 0 || !GameDocument::validProvince(s.column, s.row))
                continue;
            HeroSighting h;
            h.character = c;
            h.kingdom = k;
            h.x = s.column;
            h.y = s.row;
            h.turn = s.turn - 1;
            std::string name(latest.character(c).name.view());
            h.summary = format("%s (%d) : Last seen at %s (%02d%02d) on Turn %d", name.c_str(), c,
                               latest.provinceName(s.column, s.row).c_str(), s.column + 1, s.row + 1, h.turn);
            std::string_view notes = s.notes;
            while (!notes.empty()) {
                size_t end = notes.find("\r\n");
                h.notes.emplace_back(notes.substr(0, end));
                if (end == std::string_view::npos)
                    break;
                notes.remove_prefix(end + 2);
            }
            out.push_back(std::move(h));
        }
    });
    return out;
}

std::vector<ProvinceMarker> sightingMarkers(const std::vector<HeroSighting>& sightings)
{
    std::vector<ProvinceMarker> markers;
    markers.reserve(sightings.size());
    for (const HeroSighting& s : sightings)
        markers.push_back({s.x, s.y, {format("%d T%d", s.character, s.turn)}});
    return markers;
}

std::string sightingStatusText(const std::vector<HeroSighting>& sightings, int x, int y)
{
    std::string text;
    for (const HeroSighting& s : sightings) {
        if (s.x != x || s.y != y)
            continue;
        if (!text.empty())
            text += " | ";
        text += s.summary;
        for (const std::string& note : s.notes) {
            text += " - ";
            text += note;
        }
    }
    return text;
}

}  // namespace marl
