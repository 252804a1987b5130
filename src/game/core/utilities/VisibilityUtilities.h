#pragma once

#include "engine/base/Geometry.h"
#include "game/core/Game.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace fernwick::Utilities {

/// Whether any of the box may be inside what the camera sees.
bool IsVisible(const Bounds& bounds, const Camera& camera);
inline bool IsVisible(Vec3 position, Vec3 boundsSize, const Camera& camera) {
    return IsVisible(Bounds::FromCenterSize(position, boundsSize), camera);
}

// Offsets are shares of the screen. These four do not ask whether the point is in front of the camera.

/// Whether the point falls on the main camera's screen, *widened* by the offset.
bool IsVisibleInCamera(Vec3 point, float offset);
/// Whether it falls on that screen, *narrowed* by the offset.
bool IsVisibleInCamera(Vec3 point, Vec2 offset);
/// For a camera given by its numbers, on any thread. Both of these widen the screen.
bool IsVisibleInCameraNative(Vec3 point, Vec2 offset, const Pose& camera, const Mat4& projection);
inline bool IsVisibleInCameraNative(Vec3 point, float offset, const Pose& camera, const Mat4& projection) {
    return IsVisibleInCameraNative(point, Vec2(offset), camera, projection);
}

/// The point that covers the object on screen, as far from the main camera as a world canvas that faces it.
Vec3 TransformToCanvasSpace(const SceneObject& object, const Canvas& canvas);

}  // namespace fernwick::Utilities
