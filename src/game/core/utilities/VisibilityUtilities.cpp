/*
 * Tests whether boxes and points are in a camera's view, and finds the point at a canvas's depth
 * that covers an object. The point tests go through viewport coordinates, where the screen runs
 * from 0 to 1, and share one comparison; the box test uses the frustum.
 */
#include "game/core/utilities/VisibilityUtilities.h"

#include "engine/render/pipeline/Camera.h"
#include "engine/render/pipeline/Frustum.h"
#include "engine/ui/Canvas.h"

namespace fernwick::Utilities {
namespace {

bool IsOnScreen(Vec2 viewport, Vec2 widening) {
    // A point on the very edge is out. A widening of 0.1 accepts x between -0.1 and 1.1; one of
    // -0.1 accepts 0.1 to 0.9.
    return viewport.x + widening.x > 0 && viewport.x - widening.x < 1 && viewport.y + widening.y > 0 &&
           viewport.y - widening.y < 1;
}

}  // namespace

bool IsVisible(const Bounds& bounds, const Camera& camera) {
    return Frustum::From(camera.Projection() * camera.WorldToView()).Intersects(bounds);
}

bool IsVisibleInCamera(Vec3 point, float offset) {
    return IsOnScreen(Vec2(Camera::Main()->WorldToViewportPoint(point)), Vec2(offset));
}

bool IsVisibleInCamera(Vec3 point, Vec2 offset) {
    return IsOnScreen(Vec2(Camera::Main()->WorldToViewportPoint(point)), -offset);
}

bool IsVisibleInCameraNative(Vec3 point, Vec2 offset, const Pose& camera, const Mat4& projection) {
    const Vec3 clip = ProjectPoint(projection * ViewMatrix(camera.position, camera.rotation), point);
    // Projected coordinates run from -1 to 1 across the screen, so 0.5 becomes 0.75 in the
    // viewport.
    return IsOnScreen((Vec2(clip) + 1.0f) / 2.0f, offset);
}

Vec3 TransformToCanvasSpace(const SceneObject& object, const Canvas& canvas) {
    const Camera& camera = *Camera::Main();
    const float planeDistance = camera.WorldToViewportPoint(canvas.Owner().Position()).z;
    return camera.ViewportPointToRay(Vec2(camera.WorldToViewportPoint(object.Position()))).PointAt(planeDistance);
}

}  // namespace fernwick::Utilities
