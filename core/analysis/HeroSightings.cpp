/*
 * Turns the last known positions of foreign heroes into map notes and status bar text.
 * heroSightings takes them from the analysis reports over the open documents, withHistorySightings
 * replaces or adds entries where the turn files hold a later sighting, and sightingMarkers and
 * sightingStatusText render the resulting list. The steps share no state: the list itself is
 * passed along, so the last two show whichever list they are given.
 */
#include "core/analysis/HeroSightings.h"

#include <algorithm>

#include "core/analysis/HeroAnalysis.h"
#include "core/analysis/TurnHistory.h"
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
            // The summary is built before the notes are moved out of the report on the next line,
            // so keep that order.
            h.summary = lastSeenLine(r);
            h.notes = std::move(r.notes);
            out.push_back(std::move(h));
        }
    });
    return out;
}

std::vector<HeroSighting> withHistorySightings(std::vector<HeroSighting> sightings, const TurnHistory& history,
                                               const GameDocument& doc)
{
    for (const auto& [c, track] : history.characterSightings()) {
        if (track.seen.empty())
            continue;
        const TurnSighting& last = track.seen.back();
        auto known = std::ranges::find(sightings, c, &HeroSighting::character);
        // On an equal turn the analysis entry stays, since it may carry notes and the entry built
        // below has none: known turn 4 against track turn 4 changes nothing, while track turn 5
        // replaces the whole entry.
        if (known != sightings.end() && known->turn >= last.turn)
            continue;
        HeroSighting h;
        h.character = c;
        h.kingdom = track.kingdom;
        h.x = last.x;
        h.y = last.y;
        h.turn = last.turn;
        h.summary = format("%s (%d) : Last seen at %s (%02d%02d) on Turn %d", track.name.c_str(), c,
                           doc.provinceName(last.x, last.y).c_str(), last.x + 1, last.y + 1, last.turn);
        if (known != sightings.end())
            *known = std::move(h);
        else
            sightings.push_back(std::move(h));
    }
    // New characters were appended at the end, and the list from heroSightings comes in kingdom
    // order, so it is sorted again by character.
    std::ranges::stable_sort(sightings, {}, &HeroSighting::character);
    return sightings;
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
