/*
 * Turns one item of a recipe into a mesh, mostly with a distance function that lets it be blended.
 * ReadShape picks a reader by the field that names the shape and passes it a ShapeInput. Round
 * shapes draw a profile and go through Turned, whose distance some of them then replace with a
 * more direct one; outlines and text go through Extruded. ReadShape finishes the result: it fills
 * in the style's finish where the shape has none of its own, and applies "stand" last, since that
 * needs the final mesh and placement.
 */
#include "bake/models/Shapes.h"

#include "bake/geometry/Distances.h"
#include "bake/geometry/Primitives.h"
#include "bake/geometry/TextOutline.h"
#include "bake/models/RoomShapes.h"
#include "bake/recipe/Expression.h"
#include "bake/recipe/RecipeFile.h"

namespace bake {
namespace {

constexpr float DefaultCrease = 50;

/// Below this detail, bevels and rounded corners are too small on screen to be worth their triangles.
constexpr float BevelDetail = 0.6f;

// The value serves only to report the failure; the size may have been worked out from it, as Box
// does.
template <class Vector>
Vector Checked(const Value& value, Vector size) {
    for (int i = 0; i < size.length(); ++i) {
        if (size[i] <= 0) value.Fail("must be above zero");
    }
    return size;
}

// Zero steps come only from a count that is down to 1 at low detail. A recipe that asks for 4
// still gets 2 at a detail of 0.5.
int RoundingSteps(const ShapeInput& in, int fallback) {
    const int steps = in.Count("steps", fallback, 1);
    return in.style.detail < BevelDetail && steps == 1 ? 0 : steps;
}

// "curve" is both a switch and a count: a bare true stands for 3 segments, before the detail
// scales them.
Path Smoothed(const ShapeInput& in, const Path& path, bool closed) {
    if (in.item["curve"].Flag()) return CurveThrough(path, closed, in.Count("curve", 3, 1));
    return RoundCorners(path, closed, RoundingSteps(in, 2));
}

/// [x, y] or [x, y, rounding].
PathPoint ReadFlatPoint(const Value& value, size_t index) {
    const auto [point, size] = Evaluate(value);
    if (size == 1) value.Fail("expected a point");
    // The third number becomes the rounding. The index travels along as the mark, by which Lathe
    // finds the finish of a point after smoothing.
    return {WithZ(point, 0), point.z, float(index)};
}

// The profile has the radius as X and the height as Y. Its points carry finishes, so the shape
// counts as coloured already.
Shape Turned(const ShapeInput& in, const std::vector<ProfilePoint>& profile, LatheSettings settings) {
    settings.arc = Min(in.item["arc"].Positive(360), 360.0f);
    // A full turn needs three sides to enclose anything, while a partial one can do with a single
    // side.
    settings.sides = in.Count("sides", settings.sides, settings.arc < 360 ? 1 : 3);
    settings.crease = in.item["crease"].Number(settings.crease);

    // Mirrored across the axis, so that the axis itself is no surface.
    Outline section(1);
    for (const ProfilePoint& point : profile) section[0].push_back(point.position);
    // An open profile is walked back with X negated to complete the section. A closed one, such as
    // the ring of a torus, is a whole section already.
    if (!settings.closed) {
        for (size_t i = profile.size(); i-- > 0;) section[0].push_back(profile[i].position * Vec2(-1, 1));
    }
    // The distance from the axis serves as X, which reduces a point in space to one in the
    // section's plane. The section is copied into the function, which outlives this call.
    const auto distance = [section](Vec3 p) { return SignedDistance(section, {Length(ToXz(p)), p.y}); };
    return {.mesh = MakeLathe(profile, settings), .distance = distance, .hasOwnFinish = true};
}

std::vector<ProfilePoint> Plain(const ShapeInput& in, const Path& path) {
    std::vector<ProfilePoint> profile;
    for (const PathPoint& point : path) profile.push_back({Vec2(point.position), in.style.finish});
    return profile;
}

// Angles are in degrees, and both ends are included, so it adds one point more than there are
// segments.
void AddArc(Path& path, Vec2 center, float radius, float from, float to, int segments) {
    for (int i = 0; i <= segments; ++i) {
        const Vec2 point = center + Rotated({radius, 0}, Lerp(from, to, float(i) / segments));
        // Rounding can leave a pole a hair off the axis; it is set to exactly 0, the value that
        // marks a point as on the axis.
        path.push_back({{Abs(point.x) < 1e-6f ? 0 : point.x, point.y, 0}});
    }
}

/// Lays a shape that is centred on Y between "from" and "to", and gives its length.
float ReadSpan(const ShapeInput& in, Mat4& toItem) {
    const Vec3 from = in.item["from"].Triple({}), to = in.item["to"].Triple();
    if (Approximately(from, to)) in.item["to"].Fail("is the same as \"from\"");
    toItem = Trs((from + to) / 2.0f, FromToRotation(Vector::Up, to - from));
    return Distance(from, to);
}

Shape Box(const ShapeInput& in) {
    // Two lists are opposite corners; otherwise the value is a size, centred on the origin. [[0,
    // 0, 0], [2, 1, 1]] gives a size of (2, 1, 1) about (1, 0.5, 0.5), and the corners may come in
    // either order.
    const bool byCorners = in.size.IsListOfLists() && in.size.Raw().Size() == 2;
    const Vec3 low = byCorners ? in.size[0].Triple() : -in.size.Triple() / 2.0f,
               high = byCorners ? in.size[1].Triple() : -low;
    const Vec3 size = Checked(in.size, Abs(high - low));
    // With more than half of the shortest side, bevels from opposite edges would overlap.
    const float bevel = Min(in.item["bevel"].NotNegative(0), MinComponent(size) / 2);
    return {MakeBox(size, bevel, RoundingSteps(in, 1)), [=](Vec3 p) { return BoxDistance(p, size / 2.0f, bevel); },
            Trs((low + high) / 2.0f, IdentityRotation)};
}

// With "to", the size is a single radius and the length comes from the span; without it, the size
// is the radius and the height.
Shape Frustum(const ShapeInput& in, bool pointed) {
    Mat4 toItem;
    const Vec2 size = in.item.Has("to") ? Vec2(in.size.Positive()) : Checked(in.size, in.size.Pair());
    const float half = (in.item.Has("to") ? ReadSpan(in, toItem) : size.y) / 2;
    const float top = in.item["top"].NotNegative(pointed ? 0 : size.x), bevel = in.item["bevel"].NotNegative(0);
    Path path{{{0, -half, 0}}, {{size.x, -half, 0}, bevel}, {{top, half, 0}, bevel}, {{0, half, 0}}};
    // At a cone's tip the last two points coincide, and the repeated one would make a side of no
    // length.
    if (top == 0) path.pop_back();

    const float crease = bevel > 0 ? 75 : 30;
    Shape shape = Turned(in, Plain(in, RoundCorners(path, false, RoundingSteps(in, 1))), {.crease = crease});
    // Only a constant radius fits the slab formula, which also rounds the edge by the bevel. Other
    // frustums keep the distance from Turned.
    if (top == size.x) {
        shape.distance = [=](Vec3 p) {
            return SlabDistance(Length(ToXz(p)) - top, p.y, half, Min(bevel, Min(top, half)));
        };
    }
    shape.toItem = toItem;
    return shape;
}

Shape Sphere(const ShapeInput& in) {
    const Vec3 radii = Checked(in.size, in.size.Triple());
    Path path;
    // Half a circle of radius 1, from pole to pole; the mesh is stretched to the three radii
    // afterwards. The rings follow from the sides, so 10 sides give 6. The sides are read without
    // the detail here, because Count applies it to the result.
    AddArc(path, {}, 1, -90, 90, in.Count("rings", (in.item["sides"].Whole(10, 3, 256) + 2) / 2, 2));
    Shape shape = Turned(in, Plain(in, path), {.sides = 10, .crease = 180});
    Transform(shape.mesh, Trs({}, IdentityRotation, radii));
    shape.distance = [radii](Vec3 p) { return EllipsoidDistance(p, radii); };
    return shape;
}

Shape Capsule(const ShapeInput& in) {
    Mat4 toItem;
    Vec2 radii = Checked(in.size, in.size.Pair());
    // Without "to", the second number is the whole length, caps included: [0.2, 1] puts the
    // centres of the caps 0.3 from the middle. The lower limit keeps the two arcs from meeting in
    // one point where the length is no more than the caps.
    const float half = in.item.Has("to") ? ReadSpan(in, toItem) / 2 : Max(radii.y / 2 - radii.x, 1e-4f);
    // Up to here this was the length, so it may be replaced only after `half` is known.
    if (!in.item.Has("to")) radii.y = radii.x;

    const int rings = in.Count("rings", 2, 1);
    Path path;
    AddArc(path, {0, -half}, radii.x, -90, 0, rings);
    AddArc(path, {0, half}, radii.y, 0, 90, rings);
    Shape shape = Turned(in, Plain(in, path), {.sides = 8, .crease = 180});
    shape.distance = [=](Vec3 p) { return LimbDistance(p, {0, -half, 0}, {0, half, 0}, radii.x, radii.y); };
    shape.toItem = toItem;
    return shape;
}

Shape Torus(const ShapeInput& in) {
    const Vec2 radii = Checked(in.size, in.size.Pair());
    Path path;
    AddArc(path, {radii.x, 0}, radii.y, 0, 360, in.Count("rings", 6, 3));
    // The arc ends where it began, and a closed profile joins its ends by itself.
    path.pop_back();
    Shape shape = Turned(in, Plain(in, path), {.sides = 14, .crease = 180, .closed = true});
    const float halfArc = in.item["arc"].Number(360) / 2 * DegToRad;
    shape.distance = [=](Vec3 p) {
        // The angle is measured from +Z and held within the arc, which gives the nearest point of
        // the ring's centre line. With an arc of 180, it stays within 90 degrees on either side.
        const float angle = Clamp(std::atan2(p.x, p.z), -halfArc, halfArc);
        return Distance(p, Vec3(std::sin(angle), 0, std::cos(angle)) * radii.x) - radii.y;
    };
    return shape;
}

// The list mixes points with finishes, and a finish holds until the next one.
Shape Lathe(const ShapeInput& in) {
    Path path;
    std::vector<Finish> finishes;
    Finish finish = in.style.finish;
    for (const Value& entry : in.size.Items()) {
        if (entry.IsList()) {
            path.push_back(ReadFlatPoint(entry, path.size()));
            if (path.back().position.x < 0) entry.Fail("a radius must not be negative");
            finishes.push_back(finish);
            continue;
        }
        if (entry.IsObject()) {
            Fields fields(entry);
            // Starts from the style's finish and not from the previous entry's, so nothing carries
            // over between entries.
            finish = ReadFinish(in.recipe.Colors(), fields, in.style.finish);
            fields.RejectUnread();
        } else {
            finish = in.style.finish;
            SetColor(in.recipe.Colors(), entry, finish);
        }
        // A finish also applies to the point just before it. In [p0, "red", p1, "blue", p2], p0 is
        // red while p1 and p2 are blue.
        if (!finishes.empty()) finishes.back() = finish;
    }
    if (path.size() < 2) in.size.Fail("needs at least two points");

    const bool closed = in.item["closed"].Flag();
    std::vector<ProfilePoint> profile;
    for (const PathPoint& point : Smoothed(in, path, closed)) {
        // The mark, rounded down, leads back to the recipe's point and its finish. The radius is
        // held at 0 because a smoothed curve can swing past the axis.
        profile.push_back({{Max(point.position.x, 0.0f), point.position.y}, finishes[size_t(point.mark)]});
    }
    Shape shape = Turned(in, profile, {.sides = 10, .crease = DefaultCrease, .closed = closed});

    // A solid's profile may be written from either end.
    Contour section;
    for (const ProfilePoint& point : profile) section.push_back(point.position);
    // An open profile that leaves the axis at either end is only a sheet, so its direction is kept
    // as written.
    const bool isSolid = closed || (section.front().x == 0 && section.back().x == 0);
    if (isSolid && SignedArea(section) < 0) TurnInsideOut(shape.mesh);
    return shape;
}

Path ReadFigure(const ShapeInput& in, const Value& description) {
    Fields figure(description);
    const Vec2 center = figure["at"].Pair({});
    const float rounding = figure["round"].NotNegative(0);
    Path path;
    if (figure.Has("rect")) {
        const Vec2 half = figure["rect"].Pair() / 2.0f;
        for (const Vec2& corner : {Vec2(1, 1), Vec2(-1, 1), Vec2(-1, -1), Vec2(1, -1)}) {
            path.push_back({{center + corner * half, 0}, rounding});
        }
    } else {
        const bool isStar = figure.Has("star");
        const Vec2 radii = figure[isStar ? "star" : "circle"].Pair();
        const int count = isStar ? 2 * figure["points"].Whole(5, 2, 64)
                                 : ShapeInput{in.recipe, figure, {}, in.style}.Count("sides", 12, 3);
        for (int i = 0; i < count; ++i) {
            // Corners start straight up. A star alternates between its two radii, so 5 points make
            // 10 corners, 36 degrees apart; a circle takes its two radii as those of an ellipse.
            const Vec2 point = Rotated({0, 1}, 360.0f * i / count) * (isStar ? Vec2(radii[i % 2]) : radii);
            path.push_back({{center + point, 0}, rounding});
        }
    }
    figure.RejectUnread();
    return path;
}

Contour ReadContour(const ShapeInput& in, const Value& description, bool isHole) {
    Path path;
    if (description.IsObject()) {
        path = ReadFigure(in, description);
    } else {
        for (const Value& point : description.Items()) path.push_back(ReadFlatPoint(point, 0));
        // Goes back from the last point and adds mirror images, which keeps the contour in order.
        // Points on the axis are not repeated: (0, 0), (1, 0), (1, 2), (0, 3) gains (-1, 2) and
        // (-1, 0). Holes are not mirrored.
        for (size_t i = !isHole && in.item["symmetric"].Flag() ? path.size() : 0; i-- > 0;) {
            if (path[i].position.x != 0) path.push_back({path[i].position * Vec3(-1, 1, 1), path[i].rounding});
        }
    }
    if (path.size() < 3) description.Fail("needs at least three points");
    Contour contour;
    for (const PathPoint& point : Smoothed(in, path, true)) contour.emplace_back(point.position);
    // Outer contours end up with a positive area and holes with a negative one, whichever way they
    // were written.
    if ((SignedArea(contour) < 0) != isHole) std::ranges::reverse(contour);
    return contour;
}

Shape Extruded(const ShapeInput& in, const Outline& outline) {
    const float depth = in.item["depth"].NotNegative(0), bevel = Min(in.item["bevel"].NotNegative(0), depth / 2);
    const float crease = in.item["crease"].Number(DefaultCrease);
    // At low detail only the mesh loses its bevel; the distance keeps it. Without depth there is
    // no inside, so the shape counts as flat.
    return {.mesh = MakeExtrusion(outline, depth, in.style.detail < BevelDetail ? 0 : bevel, crease),
            .distance = [=](Vec3 p) { return SlabDistance(SignedDistance(outline, Vec2(p)), p.z, depth / 2, bevel); },
            .isFlat = depth == 0};
}

Shape Extrude(const ShapeInput& in) {
    Outline outline{ReadContour(in, in.size, false)};
    for (const Value& hole : in.item["holes"].Items()) outline.push_back(ReadContour(in, hole, true));
    return Extruded(in, outline);
}

Shape Text(const ShapeInput& in) {
    TextSettings settings{in.item["height"].Positive(0.1f), in.item["spacing"].Number(0),
                          in.item["leading"].Number(1.5f)};
    // Half the detail allows twice the deviation from the font's curves.
    settings.tolerance /= in.style.detail;
    const std::filesystem::path font = FontInput(in.recipe.Context(), in.item["font"]);
    const std::string text = in.size.Text();
    Outline outline;
    try {
        outline = TextOutline(text, font, settings);
    } catch (const std::runtime_error& error) {
        in.size.Fail(error.what());
    }
    // Not zero, so that text without any contours does not divide by zero below.
    float halfWidth = 1e-6f;
    for (const Contour& contour : outline) {
        for (const Vec2& point : contour) halfWidth = Max(halfWidth, Abs(point.x));
    }
    // Text is only ever shrunk, and by the same factor both ways. If its farthest point is 0.8
    // from the middle, a "fit" of 1 scales it by 0.625.
    const float shrink = Min(in.item["fit"].Positive(Infinity) / (2 * halfWidth), 1.0f);
    for (Contour& contour : outline) {
        for (Vec2& point : contour) point *= shrink;
    }
    return Extruded(in, outline);
}

Shape Tube(const ShapeInput& in) {
    // The names must stay in the order of the TubeCaps values, as the index of the choice is cast
    // to one.
    const TubeSettings settings{in.Count("sides", 6, 3), TubeCaps(in.item["caps"].Choice({"flat", "round", "none"})),
                                in.item["closed"].Flag(), in.item["flatten"].Positive(1), in.item["up"].Triple({})};
    const float rounding = in.item["round"].NotNegative(0);
    Path path;
    for (const Value& point : in.size.Items()) path.push_back({point.Triple(), rounding, float(path.size())});
    if (path.size() < 2) in.size.Fail("needs at least two points");
    std::vector<float> radii;
    for (const Value& radius : in.item["radius"].Items()) radii.push_back(radius.NotNegative(0));
    if (radii.empty()) in.item["radius"].Fail("a tube needs a radius");

    std::vector<TubePoint> points;
    for (const PathPoint& point : Smoothed(in, path, settings.closed)) {
        // Radii are spread evenly over the path by point number, not by length, and need not match
        // the points in number. On 5 points with radii 0.1 and 0.3, the second point is a quarter
        // of the way and gets 0.15.
        const float along = Clamp01(point.mark / float(path.size() - 1)) * float(radii.size() - 1);
        const size_t index = size_t(along);
        points.push_back({point.position, Lerp(radii[index], radii[Min(index + 1, radii.size() - 1)], along - index)});
    }
    Shape shape{MakeTube(points, settings)};
    // Adds the closing segment to the distance. The mesh is made before this, as MakeTube learns
    // from the settings that the tube is closed.
    if (settings.closed) points.push_back(points.front());
    shape.distance = [points](Vec3 p) {
        float nearest = Infinity;
        for (size_t i = 1; i < points.size(); ++i) {
            const TubePoint &start = points[i - 1], &end = points[i];
            nearest = Min(nearest, LimbDistance(p, start.position, end.position, start.radius, end.radius));
        }
        return nearest;
    };
    return shape;
}

Shape Quad(const ShapeInput& in) { return {.mesh = MakeQuad(Checked(in.size, in.size.Pair())), .isFlat = true}; }

// The order matters when an item has several of these fields: the first in the table names the
// shape, and the others are left to its reader.
constexpr std::pair<std::string_view, Shape (*)(const ShapeInput&)> Readers[] = {
    {"box", Box},
    {"cylinder", [](const ShapeInput& in) { return Frustum(in, false); }},
    {"cone", [](const ShapeInput& in) { return Frustum(in, true); }},
    {"sphere", Sphere},
    {"capsule", Capsule},
    {"torus", Torus},
    {"lathe", Lathe},
    {"extrude", Extrude},
    {"text", Text},
    {"tube", Tube},
    {"quad", Quad},
    {"wall", ReadWall},
    {"tiles", ReadTiles},
};

}  // namespace

// The limit of 256 applies to the recipe's number, before the detail scales it, while `min` holds
// afterwards: 6 sides at a detail of 0.25 become 3 where that is the minimum.
int ShapeInput::Count(std::string_view field, int fallback, int min) const {
    const Value count = item[field];
    return Max(RoundToInt(float(count.Raw().IsBool() ? fallback : count.Whole(fallback, min, 256)) * style.detail),
               min);
}

std::optional<Shape> ReadShape(const ModelRecipe& recipe, Fields& item, const Style& style) {
    const auto reader = std::ranges::find_if(Readers, [&](const auto& entry) { return item.Has(entry.first); });
    if (reader == std::end(Readers)) return std::nullopt;

    Shape shape = reader->second({recipe, item, item[reader->first], style});
    if (!shape.hasOwnFinish) ForEachVertex(shape.mesh, [&](Vertex& vertex) { vertex.finish = style.finish; });
    // Moves the shape along its item's Y until its bounds rest on 0; a low side at -0.5 raises it
    // by 0.5.
    if (item["stand"].Flag()) shape.toItem[3].y -= BoundsOf(shape.mesh).Transformed(shape.toItem).Min().y;
    return shape;
}

}  // namespace bake
