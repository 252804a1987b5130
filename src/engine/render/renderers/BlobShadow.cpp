#include "engine/render/renderers/BlobShadow.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace engine {
namespace {

/// Metres above the ground: clear of the stains that lie on it.
constexpr float Lift = 0.022f;
/// Metres that the caster may lie below the ground, as the origin of something that rests on it does.
constexpr float Sink = 0.1f;
/// How much wider it is by the time it has faded away.
constexpr float Spread = 1.6f;
constexpr std::string_view DefaultMaterial = "materials/blob_shadow";
constexpr std::string_view Quad = "primitives#quad";

}  // namespace

void BlobShadow::Describe(Schema<BlobShadow>& schema) {
    schema.Extends<Renderer>()
        .Field("radius", &BlobShadow::_radius)
        .Field("stretch", &BlobShadow::_stretch)
        .Field("strength", &BlobShadow::_strength)
        .Field("reach", &BlobShadow::_reach)
        .Field("center", &BlobShadow::_center)
        .Field("groundLayers", &BlobShadow::_groundLayers);
}

void BlobShadow::Awake() {
    if (!SharedMaterial()) SetSharedMaterial(Assets::Load<Material>(DefaultMaterial));
    _quad = Assets::Load<Mesh>(Quad);
}

Bounds BlobShadow::WorldBounds() const {
    const float radius = _radius * Max(_stretch, 1) * Spread * MaxComponent(Abs(Owner().WorldScale()));
    return {Caster() + Vector::Down * _reach / 2.0f, {radius, _reach / 2 + Lift + Sink, radius}};
}

void BlobShadow::Submit(IDrawSink& sink, const RenderView&) {
    const Vec3 caster = Caster();
    if (std::exchange(_groundPose, Owner().PoseVersion()) != Owner().PoseVersion()) _ground = FindGround(caster);
    if (!_ground) return;
    const float risen = InverseLerp(0, _reach, caster.y - *_ground);
    const float width = 2 * _radius * Lerp(1, Spread, risen) * MaxComponent(Abs(Owner().WorldScale()));
    const DrawInstance patch{
        Trs(WithY(caster, *_ground + Lift), Euler(90, Yaw(Owner().Forward()), 0), {width, width * _stretch, 1}),
        Color::White.WithAlpha(_strength * (1 - Square(risen)))};
    sink.Draw({.mesh = _quad.get(), .material = SharedMaterial().get(), .instances = {&patch, 1}});
}

void BlobShadow::SubmitAhead(IDrawSink& sink) const {
    // One that has not woken yet has neither its quad nor, unless content gave one, its material.
    static constexpr DrawInstance Patch;
    const Asset<Material> material = SharedMaterial() ? SharedMaterial() : Assets::Load<Material>(DefaultMaterial);
    sink.Draw({.mesh = Assets::Load<Mesh>(Quad).get(), .material = material.get(), .instances = {&Patch, 1}});
}

std::optional<float> BlobShadow::FindGround(Vec3 caster) const {
    std::array<RaycastHit, 4> hits;
    const Ray down{caster + Vector::Up * Sink, Vector::Down};
    const int count = Physics::RaycastAll(down, hits, _reach + Sink, {_groundLayers, Triggers::Ignore});
    for (const RaycastHit& hit : std::span(hits).first(count)) {
        const bool own =
            hit.collider->Owner().IsChildOf(Owner()) || (hit.GetBody() && Owner().IsChildOf(*hit.GetObject()));
        if (!own) return hit.point.y;
    }
    return std::nullopt;
}

}  // namespace engine
