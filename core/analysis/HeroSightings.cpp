/*
 * Flattens the per-kingdom sighting tables into one list of records, from which the other two
 * functions derive map markers and a province's status text. Those two read nothing but the list,
 * so it can be built once and queried for many provinces. The records own their strings and stay
 * usable after the documents change.
 */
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
        // The Analysis Window's reports; only a known province goes on the map.
        for (CharacterReport& r : kingdomSection(k, latest, table).characters) {
            if (r.kind != CharacterReport::Position || !GameDocument::validProvince(r.column, r.row))
                continue;
            HeroSighting h;
            h.character = r.character;
            h.kingdom = k;
            h.x = r.column;
            h.y = r.row;
            h.turn = r.turn;
            h.summary = lastSeenLine(r);
            // The section is a temporary that the loop keeps alive, so its notes can be moved out;
            // r is not read afterwards.
            h.notes = std::move(r.notes);
            out.push_back(std::move(h));
        }
    });
    return out;
}

std::vector<ProvinceMarker> sightingMarkers(const std::vector<HeroSighting>& sightings)
{
    std::vector<ProvinceMarker> markers;
    markers.reserve(sightings.size());
    // Markers keep the order of the sightings, and heroes sharing a province get separate markers
    // at the same x, y.
    for (const HeroSighting& s : sightings)
        markers.push_back({s.x, s.y, {format("%d T%d", s.character, s.turn)}});
    return markers;
}

std::string sightingStatusText(const std::vector<HeroSighting>& sightings, int x, int y)
{
    std::string text;
    // Summaries A and B in one province, A with notes n1 and n2, give "A - n1 - n2 | B".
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
