#pragma once

#include "engine/camera/VirtualCamera.h"

namespace engine {

class Camera;

/// Moves the `Camera` on its object to the virtual camera of highest priority, and blends when that changes. Among
/// equals, the last to be enabled or given its priority wins. With no virtual camera it leaves the object alone.
class CameraBrain final : public Component {
public:
    static void Describe(Schema<CameraBrain>& schema);

    Ref<VirtualCamera> ActiveCamera() const { return _active; }
    /// True from the moment that another camera takes the lead, though the view starts moving at the frame's end.
    bool IsBlending() const;
    const CameraBlend& DefaultBlend() const { return _defaultBlend; }
    void SetDefaultBlend(const CameraBlend& blend) { _defaultBlend = blend; }

private:
    void Awake() override;
    void OnEnable() override;
    void Start() override { Compose(); }
    void OnDisable() override;

    void Compose();
    void SwitchTo(VirtualCamera& camera);
    CameraBlend BlendTo(const VirtualCamera& camera) const;

    CameraBlend _defaultBlend;

    Ref<Camera> _camera;
    Ref<VirtualCamera> _active;
    Ref<VirtualCamera> _outgoing;  ///< Followed during a blend for as long as it is there.
    CameraShot _from;
    std::optional<CameraShot> _shown;  ///< Without impulses.
    CameraBlend _blend{.duration = 0};
    float _blendTime = 0;
};

}  // namespace engine
