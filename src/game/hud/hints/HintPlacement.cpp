#include "game/hud/hints/HintPlacement.h"

#include "engine/render/pipeline/Camera.h"
#include "game/hud/hints/HintTarget.h"

namespace fernwick {
namespace {

void PinToEdge(HintTarget& marker, const Camera& camera, Vec2 halfSize, float depth) {
    const Vec3 local = camera.Owner().InverseTransformPoint(marker.TargetPoint());
    const Vec2 way(local.x / camera.Aspect(), local.y);
    // Straight behind the camera, no edge is nearer than another.
    if (glm::length(way) <= 0.001f) return;

    const Vec2 onEdge = way / std::max(std::abs(way.x) / halfSize.x, std::abs(way.y) / halfSize.y);
    marker.Owner().SetPosition(camera.ViewportToWorldPoint(Vec3(onEdge + 0.5f, depth)));
    marker.SetOutOfScreenDirection(glm::degrees(std::atan2(way.x, way.y)) + 180);
}

}  // namespace

void PlaceHint(HintTarget& marker, const Camera& camera, const HintFrame& frame) {
    const Vec3 seen = camera.WorldToViewportPoint(marker.TargetPoint());
    const Vec2 halfSize = 0.5f - frame.margin;
    if (seen.z > 0 && std::abs(seen.x - 0.5f) <= halfSize.x && std::abs(seen.y - 0.5f) <= halfSize.y) {
        marker.SetAsInScreen();
        marker.RestoreTargetPosition();
    } else {
        marker.SetAsOutScreen();
        PinToEdge(marker, camera, halfSize, frame.depth);
    }
    marker.FaceTowards(camera.Owner());
}

}  // namespace fernwick
