/*
 * Works out which province a turn opens on and remembers it in the profile between turns.
 * openingPlace turns the document's path into a key with mapPlaceKey and asks readMapPlace for the
 * place kept under it; when there is none it falls back to kingdomCentre and the caller's zoom.
 * writeMapPlace stores the text that readMapPlace parses, so section, key and number format must
 * change in both together.
 */
#include "core/map/MapPlace.h"

#include <cctype>
#include <cstdio>
#include <limits>
#include <vector>

#include "core/formats/FileNames.h"
#include "core/map/Routes.h"
#include "core/model/GameDocument.h"
#include "core/support/Format.h"
#include "core/support/Profile.h"

namespace marl {
namespace {

constexpr const char* kSection = "MapPlaces";

// The point of `points` with the least sum of hex distances to all of them.
std::optional<MapPoint> middleOf(const MapGrid& grid, const std::vector<MapPoint>& points)
{
    std::optional<MapPoint> best;
    long bestSum = std::numeric_limits<long>::max();
    for (MapPoint p : points) {
        long sum = 0;
        for (MapPoint q : points)
            sum += hexDistance(grid, p, q);
        // Strictly less, so of points with equal sums the earliest in the list wins. An empty list
        // leaves the result unset.
        if (sum < bestSum) {
            bestSum = sum;
            best = p;
        }
    }
    return best;
}

}  // namespace

std::optional<MapPoint> kingdomCentre(const GameDocument& doc)
{
    MapGrid grid = MapGrid::of(doc);
    auto onMap = [&grid](int x, int y) { return x >= 0 && x <= grid.xLast && grid.rowInside(y); };
    int k = doc.kingNumber;
    if (doc.validCharacter(k) && doc.character(k).status != 0 && onMap(doc.character(k).x, doc.character(k).y))
        return MapPoint{doc.character(k).x, doc.character(k).y};
    std::vector<MapPoint> places;
    for (uint8_t c : doc.ownCharacters)
        if (doc.validCharacter(c) && doc.character(c).status != 0 && doc.kingdomOfCharacter(c) == k &&
            onMap(doc.character(c).x, doc.character(c).y))
            places.push_back({doc.character(c).x, doc.character(c).y});
    // Provinces count only when no character gave a place. The list may then be long, and middleOf
    // compares every pair in it.
    if (places.empty())
        for (int x = 0; x <= grid.xLast; ++x)
            for (int y = 0; y <= grid.yLast; ++y)
                if (isKnownProvince(doc, x, y) && doc.province(x, y).owner == k)
                    places.push_back({x, y});
    return middleOf(grid, places);
}

std::string mapPlaceKey(std::string_view path)
{
    // The search starts at index 1, so a name's leading T is never taken and the key keeps at
    // least one character. In "XTAT5" the first T is passed over because an A follows it, which
    // leaves "XTA" before the extension.
    SplitName split = splitName(path);
    // The turn number follows the first 'T' that a digit follows.
    size_t t = split.name.find('T', 1);
    while (t != std::string::npos && !(t + 1 < split.name.size() && std::isdigit(static_cast<unsigned char>(split.name[t + 1]))))
        t = split.name.find('T', t + 1);
    if (t == std::string::npos)
        return {};
    return split.name.substr(0, t) + split.extension;
}

std::optional<MapPlace> readMapPlace(const Profile& profile, std::string_view key)
{
    if (key.empty())
        return std::nullopt;
    std::optional<std::string> value = profile.readValue(kSection, key);
    if (!value)
        return std::nullopt;
    MapPlace place;
    char end = 0;
    // The trailing %c catches text after the zoom: "3,4,100x" converts four items and is refused,
    // just as "3,4" is with two.
    if (std::sscanf(value->c_str(), "%d,%d,%d%c", &place.centre.x, &place.centre.y, &place.zoom, &end) != 3 ||
        !GameDocument::validProvince(place.centre.x, place.centre.y))
        return std::nullopt;
    return place;
}

bool writeMapPlace(Profile& profile, std::string_view key, const MapPlace& place)
{
    if (key.empty())
        return false;
    return profile.writeString(kSection, key, format("%d,%d,%d", place.centre.x, place.centre.y, place.zoom));
}

std::optional<MapPlace> openingPlace(const GameDocument& doc, const Profile* profile, int zoom)
{
    if (profile)
        if (std::optional<MapPlace> kept = readMapPlace(*profile, mapPlaceKey(doc.pathName)))
            return kept;
    if (std::optional<MapPoint> centre = kingdomCentre(doc))
        return MapPlace{*centre, zoom};
    return std::nullopt;
}

}  // namespace marl
