/*
 * The first pattern name found in a layer chooses a reader, which reads the settings once and
 * returns a function to be called for each point. Those functions hold copies of their settings
 * and change nothing, so points can be evaluated in any order. Randomness comes from hashing a
 * cell with the seed, and cell indices wrap at the period so that opposite edges meet. The stain
 * instead draws its streaks from a generator up front and then measures distances to them.
 */
#include "bake/textures/Patterns.h"

#include "bake/geometry/Distances.h"
#include "engine/base/Hash.h"
#include "engine/base/Random.h"

namespace bake {
namespace {

/// In 0..1, and the same for cells a whole period apart.
float CellDraw(Vec2i cell, Vec2i period, uint32_t seed) {
    // With a period of 4, cell -1 counts as 3 and cell 4 as 0. Mixing between x and y keeps cells
    // (1, 2) and (2, 1) apart.
    const uint32_t bits = MixBits(MixBits(MixBits(seed) + WrapIndex(cell.x, period.x)) + WrapIndex(cell.y, period.y));
    // 24 bits fit a float exactly, so the result never rounds up to 1.
    return float(bits >> 8) / (1 << 24);
}

Vec2 CellVector(Vec2i cell, Vec2i period, uint32_t seed) {
    // The inverted seed gives y a draw of its own; the same seed would put every vector on the
    // diagonal.
    return {CellDraw(cell, period, seed), CellDraw(cell, period, ~seed)};
}

/// Gradient noise in about -1..1.
float TilingNoise(Vec2 uv, Vec2i period, uint32_t seed) {
    const Vec2 point = uv * Vec2(period), within = glm::fract(point);
    const Vec2i cell = glm::floor(point);
    const auto corner = [&](int x, int y) {
        // Each corner has a random slope from -2 to 2 per axis and contributes 0 at the corner
        // itself. The smooth blend hides the grid lines.
        return Dot(CellVector(cell + Vec2i(x, y), period, seed) * 4.0f - 2.0f, within - Vec2(x, y));
    };
    return SmoothStep(SmoothStep(corner(0, 0), corner(1, 0), within.x),
                      SmoothStep(corner(0, 1), corner(1, 1), within.x), within.y);
}

float LayeredNoise(Vec2 uv, Vec2i period, int octaves, uint32_t seed) {
    float sum = 0;
    // Each octave has twice the cells and half the strength. Doubling keeps the counts whole, so
    // the sum still tiles.
    for (int octave = 0; octave < octaves; ++octave)
        sum += TilingNoise(uv, period << octave, seed + octave) / float(1 << octave);
    return sum * 0.7f;
}

Vec2i ReadCounts(const Value& value) {
    // Only whole counts let the last cell meet the first, so 3.6 becomes 4.
    const Vec2 counts = glm::round(value.Pair());
    if (Min(counts.x, counts.y) < 1 || Max(counts.x, counts.y) > 1024) value.Fail("must be from 1 to 1024");
    return counts;
}

// Half covered on the edge itself, 1 at half of `softness` inside and 0 at half of it outside.
// `softness` must be above 0.
float Coverage(float distance, float softness) { return SmoothStep(1, 0, 0.5f + distance / softness); }

Pattern Noise(Fields& layer, float, uint32_t seed) {
    // The layer is read while the captures are made, not in the body, so the pattern does not need
    // it afterwards.
    return [=, period = ReadCounts(layer["noise"]), octaves = layer["octaves"].Whole(3, 1, 8)](Vec2 uv) {
        return Clamp01(0.5f + LayeredNoise(uv, period, octaves, seed) / 2);
    };
}

/// 0 on the borders between irregular cells, rising towards their middles.
Pattern Cells(Fields& layer, float, uint32_t seed) {
    return [=, period = ReadCounts(layer["cells"])](Vec2 uv) {
        const Vec2 point = uv * Vec2(period);
        float nearest = Infinity, second = Infinity;
        // A point's nearest cell centres may lie in the eight cells around its own, so all nine
        // are searched.
        for (int i = 0; i < 9; ++i) {
            const Vec2i cell = Vec2i(point) + Vec2i(i % 3 - 1, i / 3 - 1);
            const float distance = Distance(point, Vec2(cell) + CellVector(cell, period, seed));
            // `second` has to be updated first, while `nearest` is still the old one. With 0.3 and
            // 0.5 known, a distance of 0.2 makes `second` 0.3 and then `nearest` 0.2.
            second = Min(second, Max(nearest, distance));
            nearest = Min(nearest, distance);
        }
        return Clamp01(second - nearest);
    };
}

Pattern Spots(Fields& layer, float pixel, uint32_t seed) {
    const Vec2i period = ReadCounts(layer["spots"]);
    const Vec2 radii = layer["radius"].Pair({0.1f, 0.3f});
    // Distances here are in cells, so the pixel is converted: 1/512 with 8 spots across is 1/64 of
    // a cell.
    const float scatter = layer["scatter"].Number(1), softness = pixel * period.x + layer["soft"].NotNegative(0);
    return [=](Vec2 uv) {
        const Vec2 point = uv * Vec2(period);
        float nearest = Infinity;
        for (int i = 0; i < 9; ++i) {
            const Vec2i cell = Vec2i(point) + Vec2i(i % 3 - 1, i / 3 - 1);
            // A scatter of 0 puts each spot in the middle of its cell, and 1 anywhere within it.
            const Vec2 center = Vec2(cell) + Lerp(Vec2(0.5f), CellVector(cell, period, seed), scatter);
            // The radius draws with another seed, or it would grow with the spot's x position. The
            // smallest distance wins, so overlapping spots merge.
            nearest = Min(nearest, Distance(point, center) - Lerp(radii.x, radii.y, CellDraw(cell, period, seed + 1)));
        }
        return Coverage(nearest, softness);
    };
}

Pattern Tiles(Fields& layer, float pixel, uint32_t seed) {
    const Vec2i period = ReadCounts(layer["tiles"]);
    const float gap = layer["gap"].NotNegative(0.01f), rounding = layer["round"].NotNegative(0);
    const float stagger = layer["stagger"].Number(0), vary = layer["vary"].Number(0);
    return [=](Vec2 uv) {
        Vec2 point = uv * Vec2(period);
        // Each row moves on by `stagger` tiles more than the one above: at 0.5, rows 0, 1 and 2
        // move by 0, 0.5 and 1.
        point.x += stagger * std::floor(point.y);
        // Back in units of the unit square, so gaps are equally wide both ways even when tiles are
        // not square. Four tiles with a gap of 0.01 have a half width of 0.12.
        const Vec2 offset = (glm::fract(point) - 0.5f) / Vec2(period), half = 0.5f / Vec2(period) - gap / 2;
        const float shade = 1 - vary * CellDraw(glm::floor(point), period, seed);
        // The box is flat in use: its half depth of 1 keeps front and back farther away than the
        // sides.
        return shade * Coverage(BoxDistance({offset, 0}, {half, 1}, rounding), pixel);
    };
}

Pattern Checker(Fields& layer, float, uint32_t) {
    return [period = Vec2(ReadCounts(layer["checker"]))](Vec2 uv) {
        return float((int(uv.x * period.x) + int(uv.y * period.y)) % 2);
    };
}

Pattern Gradient(Fields& layer, float, uint32_t) {
    return [way = layer["gradient"].Choice({"down", "right", "in"})](Vec2 uv) {
        // The last choice is 1 in the middle and reaches 0 at a distance of 0.5, so the corners
        // are 0 as well.
        return way == 0 ? uv.y : way == 1 ? uv.x : Clamp01(1 - 2 * Distance(uv, Vec2(0.5f)));
    };
}

/// A puddle with splashes flying off it, loose drops round it, and runs hanging from it.
Pattern Stain(Fields& layer, float pixel, uint32_t seed) {
    struct Streak {
        Vec3 start, end;
        float startRadius, endRadius;
    };
    constexpr float Margin = 0.03f;
    const float radius = layer["stain"].Positive(), ragged = layer["ragged"].NotNegative(0.35f);
    const float shrink = layer["shrink"].Number(0), softness = pixel + layer["soft"].NotNegative(0);
    const Vec3 center(layer["at"].Pair(Vec2(0.5f)), 0);
    // Keeps a blob of radius `size` wholly inside: a size of 0.05 limits its centre to 0.08 to
    // 0.92 on each axis.
    const auto inFrame = [](Vec3 point, float size) {
        return WithZ(Clamp(point, Vec3(size + Margin), Vec3(1 - size - Margin)), 0);
    };

    // Splashes, drips and drops draw from it in this order, so changing the number of splashes
    // also moves the drips and drops.
    RandomGenerator random(seed);
    std::vector<Streak> streaks;
    const int splashes = layer["splashes"].Whole(0, 0, 64);
    for (int i = 0; i < splashes; ++i) {
        // Each splash strays at most 0.7 of its sector, so no two share a direction: of four, the
        // first lies within 0 to 63 degrees and the second within 90 to 153.
        const Vec3 way(Rotated({1, 0}, 360 * (i + random.Range(0.0f, 0.7f)) / splashes), 0);
        const float size = radius * random.Range(0.08f, 0.18f);
        streaks.push_back({center, inFrame(center + way * radius * random.Range(1.15f, 1.7f), size), size / 3, size});
    }
    for (int drips = layer["drips"].Whole(0, 0, 64); drips > 0; --drips) {
        // Runs start at the height of the centre, within 0.8 of the radius, so that they emerge
        // from the puddle. Down is positive y.
        const Vec3 start = center + Vec3(random.Range(-0.8f, 0.8f) * radius, 0, 0);
        const float size = radius * random.Range(0.06f, 0.11f);
        streaks.push_back(
            {start, inFrame(start + Vec3(0, radius * random.Range(1.2f, 2.8f), 0), size), size / 2, size});
    }
    for (int drops = layer["drops"].Whole(6, 0, 200); drops > 0; --drops) {
        const Vec3 way(random.OnUnitCircle(), 0);
        const float size = radius * random.Range(0.03f, 0.11f);
        const Vec3 at = inFrame(center + way * radius * random.Range(1.25f, 1.8f), size);
        // Equal ends make a round drop.
        streaks.push_back({at, at, size, size});
    }
    return [=](Vec2 uv) {
        const Vec3 point(uv, 0);
        float distance = Distance(point, center) - radius * (1 + ragged * LayeredNoise(uv, {4, 4}, 2, seed));
        for (const auto& [start, end, startRadius, endRadius] : streaks) {
            // Smooth joining over a fifth of the radius rounds the necks where streaks leave the
            // puddle.
            distance = SmoothMin(distance, LimbDistance(point, start, end, startRadius, endRadius), radius * 0.2f);
        }
        // Adding to the distance moves every edge inwards, so the thinnest parts vanish first.
        return Coverage(distance + shrink, softness);
    };
}

constexpr std::pair<std::string_view, Pattern (*)(Fields&, float, uint32_t)> Readers[] = {
    {"noise", Noise},     {"cells", Cells},       {"spots", Spots}, {"tiles", Tiles},
    {"checker", Checker}, {"gradient", Gradient}, {"stain", Stain},
};

}  // namespace

Pattern ReadPattern(Fields& layer, float pixel, uint32_t seed) {
    // The order of `Readers` decides when a layer names more than one pattern.
    const auto reader = std::ranges::find_if(Readers, [&](const auto& entry) { return layer.Has(entry.first); });
    if (reader == std::end(Readers)) return [](Vec2) { return 1.0f; };
    // A range of 0.4 to 0.6 maps 0.45 to 0.25, which sharpens contrast; swapping its ends inverts
    // the pattern.
    return [pattern = reader->second(layer, pixel, seed), range = layer["range"].Pair({0, 1})](Vec2 uv) {
        return InverseLerp(range.x, range.y, pattern(uv));
    };
}

}  // namespace bake
