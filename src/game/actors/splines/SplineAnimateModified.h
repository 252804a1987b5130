#pragma once

#include "game/actors/splines/SplineEvaluateSystem.h"
#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {

class SplineContainer;

/// Moves a virtual point along all paths of a container, one after another, by time or by speed. It moves nothing
/// itself: each tick it publishes the pose in `AnimatedPosition` and `AnimatedRotation` and through its events.
class SplineAnimateModified final : public Component {
public:
    enum class Method : int32_t { Time = 0, Speed = 1 };
    using LoopMode = fernwick::LoopMode;
    using EasingMode = fernwick::EasingMode;
    using AlignmentMode = fernwick::AlignmentMode;

    static constexpr std::string_view k_EmptyContainerError =
        "SplineAnimate does not have a valid SplineContainer set.";

    static void Describe(Schema<SplineAnimateModified>& schema);

    SplineContainer* Container() const { return m_Target.Get(); }
    void SetContainer(SplineContainer* container);
    bool PlayOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool value) { m_PlayOnAwake = value; }
    LoopMode Loop() const { return m_LoopMode; }
    Method AnimationMethod() const { return m_Method; }
    EasingMode Easing() const { return m_EasingMode; }
    AlignmentMode Alignment() const { return m_AlignmentMode; }
    float Duration() const { return m_Duration; }
    /// Only in the Time method.
    void SetDuration(float value);
    float MaxSpeed() const { return m_MaxSpeed; }
    /// Only in the Speed method.
    void SetMaxSpeed(float value);
    SplineAxis ObjectForwardAxis() const { return m_ObjectForwardAxis; }
    void SetObjectForwardAxis(SplineAxis value);
    SplineAxis ObjectUpAxis() const { return m_ObjectUpAxis; }
    void SetObjectUpAxis(SplineAxis value);
    /// Stores `newValue` in `targetAxis` unless it lies on the other's line; taking the other's own axis swaps them.
    static SplineAxis SetObjectAlignAxis(SplineAxis newValue, SplineAxis& targetAxis, SplineAxis otherAxis);
    float NormalizedTime() const { return m_NormalizedTime; }
    void SetNormalizedTime(float value);
    float ElapsedTime() const { return m_ElapsedTime; }
    void SetElapsedTime(float value);
    float StartOffset() const { return m_StartOffset; }
    void SetStartOffset(float value);
    float StartOffsetT() const { return m_StartOffsetT; }
    bool IsPlaying() const { return m_Playing; }
    float SplineLength() const { return m_SplineLength; }

    void Construct(PersistentUpdateService& persistentUpdateService);
    void Play();
    void Pause() { m_Playing = false; }
    void Restart(bool autoplay);
    void Tick(float delta);
    float GetLoopInterpolation(bool offset) const;

    Vec3 AnimatedPosition{0, 0, 0};
    Quat AnimatedRotation = IdentityRotation;
    Event<Vec3, Quat> onUpdated;
    Event<Vec3, Quat> Updated;
    Event<> Completed;

private:
    void Inject(engine::Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void RecalculateAnimationParameters();
    void CalculateMaxSpeed();
    void CalculateDuration();
    void RebuildSplinePath();
    void UpdateStartOffsetT();
    void CalculateNormalizedTime(float deltaTime);
    void UpdateEndReached(float previousTime, float currentDuration);
    void UpdateTransform();
    void EvaluatePositionAndRotation(Vec3& position, Quat& rotation) const;
    bool IsNullOrEmptyContainer() const;
    void OnSplineChange() { RecalculateAnimationParameters(); }

    /// The path over all splines as one, by a share of its whole length.
    Vec3 PathPosition(float u) const;
    Vec3 PathTangent(float u) const;
    float PathFraction(float metres) const { return m_SplineLength > 0 ? metres / m_SplineLength : 0; }
    std::pair<const engine::Spline*, float> Locate(float u) const;

    Ref<PersistentUpdateService> _persistentUpdateService;
    UpdateHandle _updateHandle{this};
    Ref<SplineContainer> m_Target;
    bool m_PlayOnAwake = true;
    LoopMode m_LoopMode = LoopMode::Loop;
    Method m_Method = Method::Time;
    float m_Duration = 1;   ///< Seconds.
    float m_MaxSpeed = 10;  ///< Units a second.
    EasingMode m_EasingMode = EasingMode::None;
    AlignmentMode m_AlignmentMode = AlignmentMode::SplineElement;
    SplineAxis m_ObjectForwardAxis = SplineAxis::Z;
    SplineAxis m_ObjectUpAxis = SplineAxis::Y;
    float m_StartOffset = 0;
    float m_StartOffsetT = 0;
    float m_SplineLength = -1;  ///< Not yet measured.
    bool m_Playing = false;
    float m_NormalizedTime = 0;
    float m_ElapsedTime = 0;
    std::vector<const engine::Spline*> m_SplinePath;
    std::vector<float> m_SplineLengths;  ///< Of each spline of the path in world units, measured with it.
    bool m_EndReached = false;
};

}  // namespace fernwick
