/*
 * Keeps the enabled cameras listed in the RenderScene and turns a camera's settings into matrices,
 * views and rays. Main picks from that list. The conversions between world and viewport undo each
 * other, as both scale by HalfExtentAt, which has to agree with Projection for points to land
 * where they are drawn.
 */
#include "engine/render/pipeline/Camera.h"

#include "engine/render/pipeline/RenderScene.h"
#include "engine/render/pipeline/RenderSystem.h"
#include "engine/scene/Engine.h"

namespace engine {

void Camera::Describe(Schema<Camera>& schema) {
    schema.Field("fieldOfView", &Camera::_fieldOfView)
        .Field("nearClip", &Camera::_nearClip)
        .Field("farClip", &Camera::_farClip)
        .Field("orthographic", &Camera::_orthographic)
        .Field("orthographicSize", &Camera::_orthographicSize)
        .Field("cullingMask", &Camera::_cullingMask)
        .Field("background", &Camera::_background)
        .Field("target", &Camera::_target)
        .AfterRead(&Camera::Validate);
}

Ref<Camera> Camera::Main() {
    Camera* untagged = nullptr;
    for (Camera* camera : GetSystem<RenderScene>().cameras) {
        if (camera->_target) continue;
        if (camera->Owner().Tag() == MainTag) return camera;
        // Remembered but not returned yet, since a tagged camera may come later in the list.
        if (!untagged) untagged = camera;
    }
    return untagged;
}

void Camera::Render() {
    if (!_target) throw std::logic_error(Owner().Path() + " has no target to draw into");
    GetSystem<RenderSystem>().DrawCamera(*this, *_target);
}

Vec2 Camera::PixelSize() const {
    // The screen counts as at least one pixel each way, so that Aspect does not divide by a height
    // of zero.
    return _target ? _target->Size() : Max(Vec2(Engine::Current().ScreenSize()), Vec2(1));
}

RenderView Camera::MakeView(Vec2 pixelSize) {
    const Mat4 worldToView = WorldToView();
    const Mat4 projection = Projection(pixelSize.x / pixelSize.y);
    return {.camera = this,
            .position = Owner().Position(),
            .right = Owner().Right(),
            .up = Owner().Up(),
            .forward = Owner().Forward(),
            .worldToView = worldToView,
            .projection = projection,
            .frustum = Frustum::From(projection * worldToView),
            .size = pixelSize,
            .layerMask = _cullingMask.bits};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 local = Owner().WorldPose().InverseTransformPoint(world);
    // With an orthographic size of 5 and an aspect of 2, half the picture is 10 by 5. A local
    // point (5, -5, 8) gives (0.5, -1), and so the viewport point (0.75, 0, 8). In perspective the
    // extent is zero at depth zero, hence the guarded division.
    const Vec3 fromMiddle = SafeDivide(local, Vec3(HalfExtentAt(local.z), 1));
    return {Vec2(fromMiddle) * 0.5f + 0.5f, local.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    return Owner().WorldPose().TransformPoint({(Vec2(viewport) * 2.0f - 1.0f) * HalfExtentAt(viewport.z), viewport.z});
}

Ray Camera::ViewportPointToRay(Vec2 viewport) const {
    // Taking a point on each clip plane suits both projections: the points spread with depth in
    // perspective, and give parallel rays in orthographic.
    return Ray::Between(ViewportToWorldPoint({viewport, _nearClip}), ViewportToWorldPoint({viewport, _farClip}));
}

void Camera::OnEnable() {
    GetSystem<RenderSystem>();
    GetSystem<RenderScene>().cameras.push_back(this);
}

void Camera::OnDisable() { std::erase(GetSystem<RenderScene>().cameras, this); }

void Camera::Validate() {
    if (_fieldOfView <= 0 || _fieldOfView >= 180) throw std::invalid_argument("fieldOfView lies between 0 and 180");
    // Perspective needs a near plane in front of the camera. An orthographic one may lie at or
    // behind it, as long as the far plane is beyond.
    if (_farClip <= _nearClip || (_nearClip <= 0 && !_orthographic)) {
        throw std::invalid_argument("nearClip must lie between 0 and farClip");
    }
}

Mat4 Camera::Projection(float aspect) const {
    if (!_orthographic) return Perspective(_fieldOfView, aspect, _nearClip, _farClip);
    const Vec2 half = Vec2(aspect, 1) * _orthographicSize;
    return Orthographic(-half.x, half.x, -half.y, half.y, _nearClip, _farClip);
}

Vec2 Camera::HalfExtentAt(float depth) const {
    // In perspective it grows with depth: at 90 degrees, half the height 3 metres away is 3
    // metres.
    return Vec2(Aspect(), 1) * (_orthographic ? _orthographicSize : depth * std::tan(_fieldOfView * DegToRad / 2));
}

}  // namespace engine
