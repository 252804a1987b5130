/*
 * Decides which lights each draw gets and writes them in the layout that the shader reads. Prepare
 * runs first for a view: it copies the zones, then turns every light that shines into the view
 * into a Source with its reach, room and importance. Select then scores those sources against one
 * draw's bounds, keeps the strongest and writes them as plain or shaped lights. LitAlike and
 * WouldReach use the same tests as Select, so a change to Reaches or Shapes alters their answers
 * too. Select fills a scratch list that all calls share, so one selector must not serve two
 * threads at once.
 */
#include "engine/render/lighting/LightSelector.h"

#include "engine/render/lighting/Light.h"
#include "engine/render/pipeline/RenderScene.h"

namespace engine {
namespace {

/// Metres past its room's edge at which a light has gone; lighting.glsl fades it over the same stretch.
constexpr float RoomSpill = 0.2f;
/// Metres by which a draw may stick out of a room, as its walls do, and still count as wholly inside.
constexpr float WallThickness = 0.35f;
/// The share of a cone's angle that is at full brightness.
constexpr float ConeCore = 0.7f;
/// A light is at full strength once it scores this many times as much as the best one left out.
constexpr float FadeRatio = 1.35f;
// Takes the place of a room for a light that has none to keep it in, so that the later tests need
// no case of their own.
constexpr Rect Everywhere{-1e4f, -1e4f, 2e4f, 2e4f};

Bounds AroundCone(Vec3 apex, Vec3 direction, float length, float halfAngle) {
    // The tangent grows without limit towards 90 degrees, so a cone wider than 60 degrees to each
    // side gets the whole cube of its range instead.
    if (halfAngle > Pi / 3) return {apex, Vec3(length)};
    // A disc that faces along the direction extends by its radius times this much on each axis. A
    // cone of 25 degrees to each side, pointing straight down over 5 metres, ends in a disc 2.33
    // metres in radius: 2.33 along x and z, and 0 along y. Max keeps a rounding error from
    // reaching the square root as a negative number.
    const Vec3 across = glm::sqrt(Max(Vec3(1) - direction * direction, Vec3(0)));
    Bounds bounds{apex + direction * length, across * length * std::tan(halfAngle)};
    bounds.Encapsulate(apex);
    return bounds;
}

Bounds CutTo(const Bounds& bounds, const Rect& area) {
    // The infinite heights leave the vertical extent as it was.
    return Bounds::FromMinMax(Max(bounds.Min(), FromXz(area.Min(), -Infinity)),
                              Min(bounds.Max(), FromXz(area.Max(), Infinity)));
}

bool LiesWithin(const Bounds& bounds, const Rect& area) {
    return area.Contains(ToXz(bounds.Min())) && area.Contains(ToXz(bounds.Max()));
}

/// The walls of the next room reach a little way into this one, but only with their backs.
bool OnlyGrazes(const Bounds& bounds, const Rect& room) {
    const Rect footprint = Rect::FromMinMax(ToXz(bounds.Min()), ToXz(bounds.Max())).Padded(VectorEpsilon);
    // The room given here is already wider by RoomSpill, so taking off both leaves the true room
    // less a wall's thickness. A room from 0 to 10 arrives as -0.2 to 10.2 and is tested as 0.35
    // to 9.65.
    return !room.Contains(footprint.Center()) && !room.Padded(-RoomSpill - WallThickness).Overlaps(footprint);
}

}  // namespace

void LightSelector::GatherZones(const RenderScene& scene) { _zones.Rebuild(scene.zones); }

void LightSelector::Prepare(const RenderScene& scene, const RenderView& view, int maxLights) {
    _maxLights = Clamp(maxLights, 0, DrawLighting::MaxLights);
    // Has to come before the loop, since Describe looks up each light's room in the zones.
    GatherZones(scene);
    _sources.clear();
    for (const Light* light : scene.lights) {
        // Also keeps a range of 0 from Describe, which divides by its square. Written as a
        // negation, the test drops NaN too.
        if (!(light->Intensity() > 0 && light->Range() > 0)) continue;
        const Source source = Describe(*light, view.position);
        // A light that is dropped for being out of view may make room for others, so it loses weight on the way out.
        float depthInView = Infinity;
        for (const Vec4& plane : view.frustum.planes) {
            // How far the box's furthest corner lies inside this plane. The smallest such depth
            // counts, and at 0 or less the box is wholly outside.
            const Vec3 normal(plane);
            depthInView =
                Min(depthInView, Dot(normal, source.reach.center) + plane.w + Dot(Abs(normal), source.reach.extents));
        }
        if (!(depthInView > 0)) continue;
        _sources.push_back(source);
        // With extents of 5 metres, a light that reaches 1 metre into the view keeps a fifth of
        // its weight, and one that reaches 5 metres or more keeps it all.
        _sources.back().importance *= Clamp01(depthInView / MaxComponent(source.reach.extents));
    }
}

LightSelector::Source LightSelector::Describe(const Light& light, Vec3 eye) const {
    Source source;
    source.position = light.Owner().Position();
    source.inverseRangeSquared = 1 / Square(light.Range());
    source.color = Vec3(light.GetColor().ToLinear()) * light.Intensity();
    source.reach = {source.position, Vec3(light.Range())};
    source.hasCone = light.Kind() == LightType::Spot;
    if (source.hasCone) {
        const float halfAngle = Clamp(light.SpotAngle(), 1, 179) * DegToRad / 2;
        // Scales the cone so that its dot product with the direction to the light, and 1, is 0 at
        // the edge and 1 at the core. A spot of 50 degrees has its edge at 25 and its core at
        // 17.5, so sharpness is 1 / (0.954 - 0.906), about 21. The clamp above keeps the divisor
        // from being 0.
        const float sharpness = 1 / (std::cos(halfAngle * ConeCore) - std::cos(halfAngle));
        source.cone = Vec4(-light.Owner().Forward(), -std::cos(halfAngle)) * sharpness;
        source.reach = AroundCone(source.position, light.Owner().Forward(), light.Range(), halfAngle);
    }
    const Rect* room = light.IsConfined() ? _zones.AreaAround(source.position) : nullptr;
    source.room = room ? room->Padded(RoomSpill) : Everywhere;
    source.reach = CutTo(source.reach, source.room);
    // An eye as far away as the light's range halves its importance.
    source.importance =
        MaxComponent(source.color) / (1 + DistanceSquared(eye, source.position) * source.inverseRangeSquared);
    return source;
}

void LightSelector::Select(const Bounds& bounds, DrawLighting& result) const {
    result.ambience = _zones.AmbienceAt(bounds.center);
    result.plainCount = 0;
    result.shapedCount = 0;
    // Clears only the first light of each kind. Later slots keep what the result held before, so
    // the counts say what is valid.
    std::fill_n(result.plain.begin(), DrawLighting::PlainSize, Vec4());
    std::fill_n(result.shaped.begin(), DrawLighting::ShapedSize, Vec4());

    _candidates.clear();
    for (const Source& source : _sources) {
        if (!Reaches(source, bounds)) continue;
        // Positive here, since Reaches has tested the same value.
        const float nearness = 1 - bounds.DistanceSquared(source.position) * source.inverseRangeSquared;
        _candidates.push_back({source.importance * Square(nearness), &source});
    }
    float threshold = 0;
    if (_candidates.size() > _maxLights) {
        // Puts the strongest in front, in no set order, and the best of those left out right
        // behind them. Its score has to be read before the resize drops it.
        std::ranges::nth_element(_candidates, _candidates.begin() + _maxLights, std::greater(), &Candidate::score);
        threshold = _candidates[_maxLights].score;
        _candidates.resize(_maxLights);
    }
    for (const Candidate& candidate : _candidates) {
        // With a threshold of 2, a score of 2 gives 0, 2.35 gives a half and 2.7 gives 1. If
        // nothing was left out, the threshold is 0 and each light shines in full.
        const float share = threshold > 0 ? InverseLerp(threshold, threshold * FadeRatio, candidate.score) : 1;
        Write(*candidate.source, share, bounds, result);
    }
}

bool LightSelector::Reaches(const Source& source, const Bounds& bounds) const {
    const float nearness = 1 - bounds.DistanceSquared(source.position) * source.inverseRangeSquared;
    return nearness > 0 && source.reach.Intersects(bounds) && !OnlyGrazes(bounds, source.room);
}

bool LightSelector::LitAlike(const Bounds& whole, const Bounds& part) const {
    if (_zones.AmbienceAt(whole.center) != _zones.AmbienceAt(part.center)) return false;
    size_t reaching = 0;
    for (const Source& source : _sources) {
        if (Reaches(source, whole)) {
            ++reaching;
        } else if (Reaches(source, part)) {
            return false;
        }
    }
    // With more lights than places, Select would fade them by scores that depend on the draw's
    // bounds, so the two draws could differ.
    return reaching <= _maxLights;
}

LightSelector::Reach LightSelector::WouldReach(const Light& light, const Bounds& bounds) const {
    if (!(light.Range() > 0)) return Reach::None;
    // The eye affects only the importance, which is not used here, so any point would do.
    const Source source = Describe(light, bounds.center);
    if (!Reaches(source, bounds)) return Reach::None;
    return Shapes(source, bounds) ? Reach::Shaped : Reach::Plain;
}

bool LightSelector::Shapes(const Source& source, const Bounds& bounds) {
    // The stored room is already 0.2 metres wider, so padding it by another 0.15 allows for the
    // 0.35 of a wall.
    return source.hasCone || !LiesWithin(bounds, source.room.Padded(WallThickness - RoomSpill));
}

void LightSelector::Write(const Source& source, float share, const Bounds& bounds, DrawLighting& result) {
    const bool shaped = Shapes(source, bounds);
    // The third shaped light starts at element 8. Nothing checks the index here: Prepare's clamp
    // on the number of lights keeps it within the arrays.
    Vec4* slot = shaped ? &result.shaped[result.shapedCount++ * DrawLighting::ShapedSize]
                        : &result.plain[result.plainCount++ * DrawLighting::PlainSize];
    slot[0] = {source.position, source.inverseRangeSquared};
    slot[1] = {source.color * share, 0};
    if (!shaped) return;
    slot[2] = source.cone;
    slot[3] = {source.room.Min(), source.room.Max()};
}

}  // namespace engine
