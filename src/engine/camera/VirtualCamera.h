#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/tweens/Ease.h"

namespace engine {

/// How the view travels from one virtual camera to another.
struct CameraBlend {
    static void Describe(Schema<CameraBlend>& schema);

    float duration = 0.6f;  ///< Seconds of game time; 0 cuts.
    Ease ease = Ease::InOutSine;
};

/// A continuous sway. Its two gains are there for code to play with.
struct CameraNoise {
    static void Describe(Schema<CameraNoise>& schema);

    Vec3 position{0.01f, 0.01f, 0};  ///< Metres along the camera's own axes.
    Vec3 rotation{1.5f, 1.5f, 1};    ///< Degrees of pitch, yaw and roll.
    float frequency = 1.5f;          ///< Swings per second, roughly.
    float amplitudeGain = 0;
    float frequencyGain = 1;
};

/// What the real camera would show.
struct CameraShot {
    Pose pose;
    float fieldOfView = 60;
};

/// A point of view that competes for the real camera; see `CameraBrain`. It must not lie below the brain's object.
class VirtualCamera final : public Component {
public:
    static void Describe(Schema<VirtualCamera>& schema);

    int Priority() const { return _priority; }
    void SetPriority(int priority);
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    CameraNoise& Noise() { return _noise; }
    const std::optional<CameraBlend>& BlendIn() const { return _blendIn; }

    /// With the noise in it. The object itself never shakes.
    CameraShot Shot() const;

private:
    friend class CameraRegistry;

    void OnEnable() override;
    void OnDisable() override;

    int _priority = 0;
    float _fieldOfView = 60;              ///< Degrees, from bottom to top.
    Ref<SceneObject> _lookAt;             ///< When set, it faces this instead of its own forward.
    std::optional<CameraBlend> _blendIn;  ///< Used in place of the brain's default when the view comes here.
    CameraNoise _noise;

    /// Summed up frame by frame, so that a change of frequency does not make the view jump.
    float _noisePhase = 0;
};

}  // namespace engine
