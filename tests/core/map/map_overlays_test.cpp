// The overlays of memory across turns drawn by the map paint: changed provinces outlined, arrows
// from old to new provinces, crosses where something vanished, and the age of knowledge shaded and
// labelled; on the screen and on paper alike, and only where the clip reaches.
#include <gtest/gtest.h>

#include "core/map/MapRenderer.h"
#include "core/support/UserInterface.h"
#include "tests/support/MapFixtures.h"
#include "tests/support/SilentUserInterface.h"

namespace marl {
namespace {

using testing::makeMapDocument;
using testing::RecordingMapCanvas;
using testing::setAllKnown;
using Kind = RecordingMapCanvas::Kind;

class MapOverlays : public ::testing::Test {
protected:
    SilentUserInterface ui;
    std::unique_ptr<GameDocument> doc = makeMapDocument(ui, 6, 5);
    MapViewState view;
    MapDisplayOptions options;
    MapPaintRequest request;
    RecordingMapCanvas canvas;

    void SetUp() override
    {
        setAllKnown(*doc, "Vale");
        scanKnownArea(*doc, view);
    }
    MapLayout layout() const { return MapLayout::screen(MapGrid::of(*doc), view); }
    MapPoint centre(int x, int y) const
    {
        MapPoint o = layout().cellOrigin(x, y);
        return {o.x + view.metrics.hexWidth / 2, o.y + view.metrics.hexHeight / 2};
    }
    std::vector<const RecordingMapCanvas::Call*> coloured(Rgb colour) const
    {
        std::vector<const RecordingMapCanvas::Call*> found;
        for (const auto& c : canvas.calls)
            if ((c.kind == Kind::Polygon || c.kind == Kind::Polyline) && c.pen.kind == PenKind::Symbol &&
                c.pen.colour == colour)
                found.push_back(&c);
        return found;
    }
    void paint()
    {
        canvas.calls.clear();
        paintMap(*doc, view, options, request, canvas);
    }
};

TEST_F(MapOverlays, ChangesAreOutlinedArrowedAndCrossedAfterTheCells)
{
    MapChangeOverlay changes;
    changes.outlined = {provinceIndex(1, 1), provinceIndex(3, 2)};
    changes.arrows = {{1, 1, 3, 2}};
    changes.vanished = {provinceIndex(4, 4)};
    options.changes = &changes;
    paint();

    std::vector<const RecordingMapCanvas::Call*> red = coloured(kChangeColour);
    ASSERT_EQ(red.size(), 4u);  // two outlines, the two strokes of a cross
    Hexagon cell = layout().cellVertices(1, 1);
    EXPECT_EQ(red[0]->kind, Kind::Polygon);
    EXPECT_EQ(red[0]->points, std::vector<MapPoint>(cell.begin(), cell.end()));
    EXPECT_EQ(red[0]->fill, MapFill::none());
    MapPoint cross = centre(4, 4);
    EXPECT_EQ(red[2]->kind, Kind::Polyline);
    int r = view.metrics.hexWidth / 8;
    EXPECT_EQ(red[2]->points, (std::vector<MapPoint>{{cross.x - r, cross.y - r}, {cross.x + r, cross.y + r}}));

    std::vector<const RecordingMapCanvas::Call*> blue = coloured(kMoveColour);
    ASSERT_EQ(blue.size(), 3u);  // the shaft and the two strokes of its head
    EXPECT_EQ(blue[0]->points, (std::vector<MapPoint>{centre(1, 1), centre(3, 2)}));
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(blue[static_cast<size_t>(i)]->points.front(), centre(3, 2));
        // The head points back along the shaft, towards the old province.
        EXPECT_LT(blue[static_cast<size_t>(i)]->points.back().x, centre(3, 2).x);
    }
    // Everything of the overlay comes after the last cell's drawing.
    auto firstOverlay = std::find_if(canvas.calls.begin(), canvas.calls.end(),
                                     [](const auto& c) { return c.pen.kind == PenKind::Symbol; });
    EXPECT_TRUE(std::none_of(firstOverlay, canvas.calls.end(), [](const auto& c) { return c.kind == Kind::Label; }));

    // A clip away from every changed cell draws none of them.
    request.clip = layout().cellBounds(5, 0);
    paint();
    EXPECT_TRUE(coloured(kChangeColour).empty());
    EXPECT_TRUE(coloured(kMoveColour).empty());

    // Nothing without the overlay.
    request.clip = MapRect{0, 0, 1 << 30, 1 << 30};
    options.changes = nullptr;
    paint();
    EXPECT_TRUE(coloured(kChangeColour).empty());
}

TEST_F(MapOverlays, KnowledgeIsShadedByAgeAndLabelledWithItsTurn)
{
    MapKnowledgeOverlay knowledge;
    knowledge.currentTurn = 5;
    knowledge.turnSeen.assign(kProvinceSlots, 5);
    knowledge.turnSeen[static_cast<size_t>(provinceIndex(2, 2))] = 3;
    knowledge.turnSeen[static_cast<size_t>(provinceIndex(0, 0))] = 1;
    knowledge.turnSeen[static_cast<size_t>(provinceIndex(5, 4))] = -1;
    options.knowledge = &knowledge;
    paint();

    std::vector<const RecordingMapCanvas::Call*> shades = canvas.ofKind(Kind::Shade);
    ASSERT_EQ(shades.size(), 3u);
    EXPECT_EQ(shades[0]->opacity, knowledgeShadeOpacity(4));  // 0101, seen in turn 1
    EXPECT_EQ(shades[1]->opacity, knowledgeShadeOpacity(2));  // 0303, seen in turn 3
    EXPECT_EQ(shades[2]->opacity, knowledgeShadeOpacity(6));  // never seen
    EXPECT_LT(knowledgeShadeOpacity(1), knowledgeShadeOpacity(3));
    EXPECT_EQ(knowledgeShadeOpacity(0), 0);
    Hexagon cell = layout().cellVertices(2, 2);
    EXPECT_EQ(shades[1]->points, std::vector<MapPoint>(cell.begin(), cell.end()));
    ASSERT_EQ(canvas.labels("T3").size(), 1u);
    EXPECT_EQ(canvas.labels("T3")[0]->centreX, centre(2, 2).x);
    EXPECT_EQ(canvas.labels("T1").size(), 1u);
    EXPECT_TRUE(canvas.labels("T5").empty()) << "what this turn saw is not labelled";
    EXPECT_TRUE(canvas.labels("T-1").empty());

    // On paper too.
    request.printing = true;
    request.printMetrics = scaledMetrics(1.0);
    view.printFirstColumn = 0;
    view.printEndColumn = 6;
    view.printFirstRow = 0;
    view.printEndRow = 5;
    paint();
    EXPECT_EQ(canvas.ofKind(Kind::Shade).size(), 3u);
    EXPECT_EQ(canvas.labels("T3").size(), 1u);
}

}  // namespace
}  // namespace marl
