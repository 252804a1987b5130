#pragma once

#include "engine/base/Color.h"
#include "engine/render/pipeline/RenderView.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/scene/Component.h"

namespace engine {

/// Looks along its object's forward axis. The main camera fills the screen; one with a target draws into that.
class Camera final : public Component {
public:
    static constexpr std::string_view MainTag = "MainCamera";

    static void Describe(Schema<Camera>& schema);

    /// Of the enabled cameras without a target, the first that is tagged `MainTag`, or else the first. May be null.
    static Ref<Camera> Main();

    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float NearClip() const { return _nearClip; }
    void SetNearClip(float metres) { _nearClip = metres; }
    float FarClip() const { return _farClip; }
    void SetFarClip(float metres) { _farClip = metres; }
    bool IsOrthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float halfHeight) { _orthographicSize = halfHeight; }

    LayerMask CullingMask() const { return _cullingMask; }
    void SetCullingMask(LayerMask mask) { _cullingMask = mask; }
    Color Background() const { return _background; }
    /// With a background that is not opaque the picture keeps its alpha, and nothing glows.
    void SetBackground(Color color) { _background = color; }

    const Asset<RenderTexture>& Target() const { return _target; }
    /// While it is enabled, a camera with a target is drawn in every frame in which the main camera is.
    void SetTarget(Asset<RenderTexture> target) { _target = std::move(target); }
    /// Draws into the target now, enabled or not: the way to take a single photograph.
    void Render();

    /// Of the target, or of the screen.
    Vec2 PixelSize() const;
    float Aspect() const { return PixelSize().x / PixelSize().y; }
    Mat4 WorldToView() const { return ViewMatrix(Owner().Position(), Owner().Rotation()); }
    Mat4 Projection() const { return Projection(Aspect()); }
    RenderView MakeView() { return MakeView(PixelSize()); }
    RenderView MakeView(Vec2 pixelSize);

    /// Viewport points run from (0, 0) at the bottom left to (1, 1), screen points in pixels. Their z is metres in
    /// front of the camera, negative behind it. Rays start on the near plane.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 WorldToScreenPoint(Vec3 world) const { return WorldToViewportPoint(world) * Vec3(PixelSize(), 1); }
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(screen / Vec3(PixelSize(), 1)); }
    Vec2 ScreenToViewportPoint(Vec2 screen) const { return screen / PixelSize(); }
    Ray ViewportPointToRay(Vec2 viewport) const;
    Ray ScreenPointToRay(Vec2 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

private:
    void OnEnable() override;
    void OnDisable() override;
    void Validate();
    Mat4 Projection(float aspect) const;
    /// Half the width and height of what is seen at a depth.
    Vec2 HalfExtentAt(float depth) const;

    float _fieldOfView = 60;  ///< Degrees, from bottom to top.
    float _nearClip = 0.05f;  ///< Metres.
    float _farClip = 100;     ///< Metres.
    bool _orthographic = false;
    float _orthographicSize = 5;  ///< Metres from the middle of the picture to its top.
    LayerMask _cullingMask = LayerMask::Everything;
    Color _background = Color::FromRgb(0x1B1440);
    Asset<RenderTexture> _target;
};

}  // namespace engine
