/*
 * Builds walls and tiled floors from the fields of a recipe item. A wall is cut into a grid along
 * the edges of its openings and bands, and each solid cell adds a box without the sides that its
 * neighbours hide; a coarser grid gives the blocks for its collider. A floor is a grid of flat
 * tiles with a finish chosen by pattern, over an optional sheet of grout. Both shapes colour their
 * own faces and leave the distance empty.
 */
#include "bake/models/RoomShapes.h"

#include "bake/geometry/Primitives.h"
#include "engine/base/Random.h"

namespace bake {
namespace {

// Lower limit for the recipe's cells and tiles, which bounds how many a given size can be cut
// into.
constexpr float MinCell = 0.05f;
// How far the grout lies below the tiles, so that the two never share a plane.
constexpr float GroutDepth = 0.004f;

/// The marks within low..high, both ends included, with more between them so that no gap exceeds `cell`.
std::vector<float> GridLines(std::vector<float> marks, float low, float high, float cell) {
    marks.push_back(high);
    std::ranges::sort(marks);
    std::vector<float> lines{low};
    for (const float mark : marks) {
        const float start = lines.back(), end = Min(mark, high);
        // A mark that repeats or lies below `low` leaves no span and adds no line. The 0.01 keeps
        // a rounding error from adding a cell where the span is a whole number of them. From 0 to
        // 2 with a mark at 0.9 and cells of 0.55, the lines are 0, 0.45, 0.9, 1.45 and 2.
        const int count = end - start > 1e-4f ? CeilToInt((end - start) / cell - 0.01f) : 0;
        for (int i = 1; i <= count; ++i) lines.push_back(Lerp(start, end, float(i) / count));
    }
    return lines;
}

/// In its own space a wall runs along X from 0, and stands on y = 0.
struct Wall {
    // Length, height and thickness; the thickness is centred on z = 0.
    Vec3 size;
    std::vector<Rect> openings;
    std::vector<std::pair<float, Finish>> bands;  ///< Each with the height that it reaches; lowest first.

    // Points beyond the wall's edges are not solid either, which is why AddWallCell keeps the
    // faces along its ends and top.
    bool IsSolid(Vec2 point) const {
        const auto covers = [&](const Rect& opening) { return opening.Contains(point); };
        return Rect{0, 0, size.x, size.y}.Contains(point) && std::ranges::none_of(openings, covers);
    }

    std::vector<float> Marks(int axis) const {
        std::vector<float> marks;
        for (const Rect& opening : openings) marks.insert(marks.end(), {opening.Min()[axis], opening.Max()[axis]});
        return marks;
    }

    // Needs a band that reaches above the height, since the result of the search is used
    // unchecked. ReadWall ensures it with a last band that reaches to infinity.
    const Finish& FinishAt(float height) const {
        return std::ranges::find_if(bands, [&](const auto& band) { return height < band.first; })->second;
    }
};

// The side is 1 or -1 for the sign of Z that is shown, or 0 for both: no normal that points along
// Z equals 0, so neither face is dropped.
void AddWallCell(PolyMesh& mesh, const Wall& wall, const Rect& cell, int shownSide) {
    for (Face& face : MakeBox({cell.Size(), wall.size.z}, 0, 1)) {
        const Vec3 normal = glm::round(face[0].normal);
        // An edge face is probed just past its middle, in the neighbouring cell. A cell centred on
        // (1, 1) and 0.5 wide asks at (1.251, 1) for its right side, and drops the face if the
        // wall goes on there.
        const bool isCovered = normal.z != 0
                                   ? normal.z == -shownSide
                                   : wall.IsSolid(cell.Center() + Vec2(normal) * (cell.Size() / 2.0f + 1e-3f));
        if (isCovered || (cell.y == 0 && normal.y < 0)) continue;
        for (Vertex& vertex : face) {
            vertex.position += Vec3(cell.Center(), 0);
            // Spans the whole wall rather than the cell, so it has to follow the move to the
            // cell's place.
            vertex.uv = 1.0f - Vec2(vertex.position / wall.size);
            // One lookup at the centre serves the whole cell, as the bands' heights are among the
            // grid's lines.
            vertex.finish = wall.FinishAt(cell.Center().y);
        }
        mesh.push_back(std::move(face));
    }
}

// With the wall's own size as the cell, lines fall only at the openings. Solid cells that follow
// each other up a column merge: a 4 by 3 wall with a door from 1.5 to 2.5 and 2 high gives three
// blocks, one on each side and one above the door.
std::vector<Bounds> WallBlocks(const Wall& wall) {
    const auto columns = GridLines(wall.Marks(0), 0, wall.size.x, wall.size.x);
    const auto rows = GridLines(wall.Marks(1), 0, wall.size.y, wall.size.y);
    std::vector<Bounds> blocks;
    for (size_t x = 1; x < columns.size(); ++x) {
        // Starts anew for each column, or its first block would stretch the last one of the column
        // before.
        bool continues = false;
        for (size_t y = 1; y < rows.size(); ++y) {
            const Bounds block = Bounds::FromMinMax({columns[x - 1], rows[y - 1], -wall.size.z / 2},
                                                    {columns[x], rows[y], wall.size.z / 2});
            const bool isSolid = wall.IsSolid(Vec2(block.center));
            if (isSolid) continues ? blocks.back().Encapsulate(block) : blocks.push_back(block);
            continues = isSolid;
        }
    }
    return blocks;
}

// The texture coordinates run over the whole floor, with Z flipped: on a 4 by 4 floor the corner
// (-2, -2) gets (0, 1).
Face Tile(const Rect& area, Vec2 floorSize, float height, const Finish& finish) {
    Face face;
    for (const Vec2& corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
        const Vec2 point = area.PointAt(corner);
        face.push_back({FromXz(point, height), Vector::Up, 0.5f + point / floorSize * Vec2(1, -1), finish});
    }
    return face;
}

Finish Colored(const ShapeInput& in, const Value& color) {
    Finish finish = in.style.finish;
    finish.color = Vec3(in.recipe.Colors().Read(color).ToLinear());
    return finish;
}

}  // namespace

Shape ReadWall(const ShapeInput& in) {
    if (!in.size.IsListOfLists() || in.size.Raw().Size() != 2) in.size.Fail("expected its two ends: [[x, z], [x, z]]");
    const Vec2 start = in.size[0].Pair(), end = in.size[1].Pair(), along = Normalized(end - start);
    if (IsZero(along)) in.size.Fail("has no length");

    Wall wall{{Distance(start, end), in.item["height"].Positive(3), in.item["thickness"].Positive(0.2f)}};
    for (const Value& description : in.item["openings"].Items()) {
        Fields opening(description);
        const Vec2 size = opening["size"].Pair();
        // "at" is a point on the floor plan, as the ends are, and only its distance along the wall
        // counts. From [1, 0] to [5, 0], an opening 1 wide at [3, 0.2] has its middle at 2 and
        // spans 1.5 to 2.5.
        const float middle = Dot(opening["at"].Pair() - start, along);
        wall.openings.push_back({middle - size.x / 2, opening["sill"].Number(0), size.x, size.y});
        opening.RejectUnread();
    }
    std::vector<float> heights = wall.Marks(1);
    for (const Value& band : in.item["bands"].Items()) {
        // The height goes into the grid's lines as well as the band, so that no cell straddles two
        // colours.
        wall.bands.emplace_back(heights.emplace_back(band[0].Positive()), Colored(in, band[1]));
    }
    wall.bands.emplace_back(Infinity, in.style.finish);

    const float cell = Max(in.item["cell"].Positive(0.55f), MinCell);
    const int shownSide = std::array{0, 1, -1}[in.item["side"].Choice({"both", "left", "right"})];
    const auto columns = GridLines(wall.Marks(0), 0, wall.size.x, cell),
               rows = GridLines(heights, 0, wall.size.y, cell);
    // Z is turned square to the wall, which leaves X running from the first end to the second.
    Shape shape{.toItem = Trs(FromXz(start), LookRotation({-along.y, 0, along.x})),
                .hasOwnFinish = true,
                .blocks = WallBlocks(wall)};
    for (size_t x = 1; x < columns.size(); ++x) {
        for (size_t y = 1; y < rows.size(); ++y) {
            const Rect area = Rect::FromMinMax({columns[x - 1], rows[y - 1]}, {columns[x], rows[y]});
            if (wall.IsSolid(area.Center())) AddWallCell(shape.mesh, wall, area, shownSide);
        }
    }
    return shape;
}

Shape ReadTiles(const ShapeInput& in) {
    const Vec2 size = in.size.Pair();
    if (size.x <= 0 || size.y <= 0) in.size.Fail("must be above zero");
    // Whole tiles have to fill the floor, so the size asked for is only approximate: 4 across at
    // 0.55 rounds to 7 tiles of about 0.571.
    const Vec2i counts = Max(glm::round(size / Max(in.item["tile"].Pair(Vec2(0.55f)), Vec2(MinCell))), Vec2(1));
    const Vec2 tile = size / Vec2(counts);
    const float gap = in.item["gap"].NotNegative(0), vary = in.item["vary"].Number(0);
    const int pattern = in.item["pattern"].Choice({"checker", "random", "planks"});
    std::vector<Finish> finishes;
    for (const Value& color : in.item["colors"].Items()) finishes.push_back(Colored(in, color));
    if (finishes.empty()) finishes.push_back(in.style.finish);

    Shape shape{.hasOwnFinish = true, .blocks = {Bounds::FromMinMax(FromXz(-size / 2.0f, -0.5f), FromXz(size / 2.0f))}};
    const Rect floor = Rect::FromCenterSize({}, size);
    RandomGenerator random(in.size.Variables().Seed());
    for (int z = 0; z < counts.y; ++z) {
        // Every other row of planks starts half a tile early and has one tile more; the
        // intersection below cuts both of its end tiles to the floor.
        const float stagger = pattern == 2 && z % 2 ? 0.5f : 0;
        for (int x = 0; x < counts.x + (stagger > 0); ++x) {
            Finish finish = pattern == 0 ? finishes[(x + z) % finishes.size()] : random.Pick(finishes);
            // Squaring widens the range: a "vary" of 0.1 scales the colour by 0.81 to 1.21.
            finish.color *= Square(1 + random.Range(-vary, vary));
            const Vec2 corner = floor.Min() + tile * Vec2(x - stagger, z);
            // Cut to the floor first and shrunk after, so that half a gap also runs along the
            // floor's rim.
            const Rect area = Rect::FromMinMax(corner, corner + tile).Intersection(floor).Padded(-gap / 2);
            shape.mesh.push_back(Tile(area, size, 0, finish));
        }
    }
    if (gap > 0) {
        Finish grout = in.item.Has("grout") ? Colored(in, in.item["grout"]) : Finish{finishes[0].color * 0.35f};
        shape.mesh.push_back(Tile(floor, size, -GroutDepth, grout));
    }
    return shape;
}

}  // namespace bake
