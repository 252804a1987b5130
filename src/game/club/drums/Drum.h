#pragma once

#include "engine/base/Curve.h"
#include "engine/scene/tweens/Tween.h"
#include "game/core/sound/IAudioService.h"

namespace engine {
class RigidBody;
}

namespace fernwick {

/// A drum of the stage's kit: struck, it sounds, and its head and ring swell while the joints dip.
class Drum final : public Component {
public:
    static void Describe(Schema<Drum>& schema);

    /// A strike of strength 0 to 1.
    void PlayHit(float strength);
    /// A strike as a force between the ends of `forceDetectLimits`.
    void HitAnimation(float force);
    Vec2 ForceDetectLimits() const { return _forceDetectLimits; }

private:
    void Inject(Container& services) override { services.Fill(_audioManager); }
    void Awake() override;

    Ref<IAudioService> _audioManager;
    Ref<SceneObject> _mainDrumPoint;  ///< The head.
    Ref<SceneObject> _upJoint;
    Ref<SceneObject> _middleJoint;  ///< The ring.
    Ref<SceneObject> _botJoint;
    Ref<SceneObject> _upJointLowerPoint;  ///< Where the upper joint goes at full strength.
    Ref<SceneObject> _botJointLowerPoint;
    Vec3 _middleJointMaxScale{1};
    Vec3 _mainDrumMaxScale{1};
    Curve _forceInfluenceCurve;
    Vec2 _forceDetectLimits{0, 1};  ///< The forces that count as 0 and as 1.
    Asset<Sound> _hitSound;
    float _hitDuration = 0.3f;

    Vec3 _upJointStartPos{0};
    Vec3 _botJointStartPos{0};
    Vec3 _upJointMaxPos{0};
    Vec3 _botJointMaxPos{0};
    Tween _hitTweener;
};

/// A cymbal: struck, it sounds and wobbles.
class DrumDisk final : public Component {
public:
    static void Describe(Schema<DrumDisk>& schema);

    void PlayHit(float strength);
    void PlayTapWobble(float strength);

private:
    void Inject(Container& services) override { services.Fill(_audioManager); }

    Ref<IAudioService> _audioManager;
    Asset<Sound> _hitSound;
    float _wobblePunchScale = 0.15f;
    float _wobblePunchDuration = 0.18f;
    int _wobbleVibrato = 6;
    float _wobbleElasticity = 0.6f;
};

/// Readies a drum stick's body for quick blows.
class DrumStick final : public Component {
public:
    static void Describe(Schema<DrumStick>& schema);

private:
    void Awake() override;

    Ref<RigidBody> _rigidbody;
};

/// The kit's drums, for whoever wants them.
class DrumsLogic final : public Component {
public:
    static void Describe(Schema<DrumsLogic>& schema);

    const std::vector<Ref<Drum>>& Drums() const { return _drums; }

private:
    std::vector<Ref<Drum>> _drums;
};

/// Marks a drum's surface.
class DrumSurfaceTag final : public Component {
public:
    static void Describe(Schema<DrumSurfaceTag>& schema);
};

}  // namespace fernwick
