#pragma once

#include "game/core/enums/TypeKeys.h"
#include "game/guests/idle/IdleStateBase.h"

namespace fernwick {

class ActorWorldPoints;
class AnimatorEventListener;
class AnimatorModule;
class HeadIKModule;
class MoneyPack;
class PickupHoldModule;
class StripGirlViewPoint;
class VoicelineModule;

/// A guest at a spot before the pole: with a wad of money in the hand it watches the dancer and, while she dances,
/// cheers and tosses a bill every one to five seconds, for a stay of ten to thirty seconds. While she does not dance
/// it waits.
class ActorViewerIdleState final : public IdleStateBase {
public:
    static void Describe(Schema<ActorViewerIdleState>& schema);

    ActorStates StateID() const override { return ActorStates::IdleViewer; }
    bool UseStepByStep() const override { return true; }

    int Throws() const { return _throws; }
    Ref<StripGirlViewPoint> ViewPoint() const { return _stripGirlViewPoint; }

private:
    void Inject(Container& services) override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnUpdateState(float deltaTime) override;
    void OnEndState() override;

    bool DancerDances() const;
    void OnStripDanceStopped();
    void OnThrowMoneyStart();
    void OnThrowMoneyEnd();

    Ref<SceneObject> _moneyPackSpot;  ///< Where the hand holds the money.
    PickupTypes _holdType{};

    Ref<ActorWorldPoints> _worldPoints;
    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<PickupHoldModule> _pickupHoldModule;
    Ref<VoicelineModule> _voicelineModule;
    Ref<AnimatorEventListener> _animatorEventListener;

    Ref<MoneyPack> _moneyPack;
    Ref<StripGirlViewPoint> _stripGirlViewPoint;
    Vec2 idleDurationLimits{10, 30};  ///< Seconds of the stay, least and most.
    float idleDuration = 0;
    int throwType = 0;  ///< Which toss it made last: 0, 1 or 2.
    int _throws = 0;
};

}  // namespace fernwick
