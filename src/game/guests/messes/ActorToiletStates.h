#pragma once

#include "game/core/enums/TypeKeys.h"
#include "game/guests/idle/IdleStateBase.h"
#include "game/guests/points/WorldPointType.h"

namespace fernwick {

class ActorSkinModule;
class ActorWorldPoints;
class AnimatorModule;
class DynamicWaterFlow;
class HeadIKModule;
class LocomotionAnimatorModule;
class PickupHoldModule;
class PickupPooling;
class PickupPoolingItem;
class PoopableSit;
class ToiletPoint;
class UrinaToiletPoint;
class VoicelineModule;

/// A visit to a restroom seat: the guest walks to the spot before it, hops round, slides onto the seat, sits for one or
/// two loops of its clip, gets up and slides back off.
class ActorToiletVisitState : public IdleStateBase {
public:
    static void Describe(Schema<ActorToiletVisitState>& schema);

    bool UseStepByStep() const override { return true; }

protected:
    enum class SeatUse { Poop, Pee, Potty };

    void Inject(Container& services) override;
    void OnInitializeState() override;
    void OnStartState() override;
    void OnEndState() override;

    /// The whole visit, from taking a point of that kind; false when none was free.
    Routine Visit(WorldPointType pointType, SeatUse use, bool& visited);
    float Play(int32_t state);

    Ref<LocomotionAnimatorModule> _locomotionAnimator;
    Ref<ActorWorldPoints> _worldPoints;
    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;        ///< Optional.
    Ref<VoicelineModule> _voicelineModule;  ///< Optional.
    Ref<ToiletPoint> _toiletPoint;
};

/// Sits on a toilet, soils its bowl, and half the time colours its water too.
class ActorStartPoopState final : public ActorToiletVisitState {
public:
    static void Describe(Schema<ActorStartPoopState>& schema);

    ActorStates StateID() const override { return ActorStates::StartPoop; }

private:
    void Inject(Container& services) override;
    void OnEndState() override;
    Routine StepByStep() override;

    Ref<SceneObject> _pooBodyPoint;  ///< Whatever the guest holds there falls when the visit ends.
    Ref<PickupHoldModule> _pickupHoldModule;
};

/// The same visit, on a potty, silent, and leaving it as it was.
class ActorStartPoopPottyState final : public ActorToiletVisitState {
public:
    static void Describe(Schema<ActorStartPoopPottyState>& schema);

    ActorStates StateID() const override { return ActorStates::StartPoopPotty; }

private:
    void Inject(Container& services) override;
    void OnEndState() override;
    Routine StepByStep() override;

    Ref<SceneObject> _pooBodyPoint;
    Ref<PickupHoldModule> _pickupHoldModule;
};

/// A man pees at a urinal with a stream that shows; a woman sits on a toilet and pees into it.
class ActorStartPeeState final : public ActorToiletVisitState {
public:
    static void Describe(Schema<ActorStartPeeState>& schema);

    ActorStates StateID() const override { return ActorStates::StartPee; }
    Ref<DynamicWaterFlow> Stream() const { return _dynamicWaterFlow; }

private:
    void Inject(Container& services) override;
    void OnEndState() override;
    Routine StepByStep() override;
    Routine MaleRoutine();

    Ref<SceneObject> _peeBodyPoint;    ///< Where the stream comes from.
    PickupTypes _pickupType;           ///< The pooled stream.
    Ref<PickupPooling> _objectPooler;  ///< Optional; without it the man goes without a stream.
    Ref<ActorSkinModule> _skinModule;
    Ref<UrinaToiletPoint> _urinaToiletPoint;
    Ref<DynamicWaterFlow> _dynamicWaterFlow;
    Ref<PickupPoolingItem> _dynamicWaterFlowPoolingItem;
};

}  // namespace fernwick
