/*
 * Places one instanced link on each segment of a rope and rewrites every transform on each update.
 * Initialize must run first, since it fetches the renderer whose instances are edited.
 */
#include "game/visuals/rope/renderers/RopeChainRenderer.h"

#include "game/visuals/rope/Rope.h"

namespace fernwick {

void RopeChainRenderer::Describe(Schema<RopeChainRenderer>& schema) { schema.Field("plug", &RopeChainRenderer::_plug); }

void RopeChainRenderer::Initialize(Rope&) { _renderer = GetComponent<InstancedRenderer>(); }

void RopeChainRenderer::UpdateRender(Rope& rope) {
    const std::span<const Vec3> points = rope.Points();
    std::vector<DrawInstance>& links = _renderer->EditInstances();
    // Five points make four links. There must be at least one point, as the unsigned size would
    // wrap below zero.
    links.resize(points.size() - 1);
    for (size_t i = 0; i < links.size(); ++i) {
        const Quat align = FromToRotation(Vector::Right, Direction(points[i], points[i + 1]));
        const Quat flip = Euler(i % 2 == 1 ? 90 : 0, 0, 90);
        // With four links the shares are 0, 0.25, 0.5 and 0.75, so the full twist is never quite
        // reached.
        links[i].transform =
            Trs(points[i], align * flip * TwistAt(static_cast<float>(i) / static_cast<float>(links.size())));
    }
}

Quat RopeChainRenderer::TwistAt(float share) const {
    if (!_plug) return IdentityRotation;
    Quat roll = _plug->LocalRotation();
    // Shrinking z alone breaks the unit length, hence the normalizing before the angle is read.
    roll.z *= share;
    return AngleAxis(-ToEuler(Normalized(roll)).z, Vector::Up);
}

}  // namespace fernwick
