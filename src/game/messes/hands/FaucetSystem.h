#pragma once

#include "engine/base/Color.h"
#include "engine/physics/Physics.h"
#include "engine/scene/services/Container.h"
#include "game/core/update/UpdateHandle.h"
#include "game/player/zones/ZoneInteractionBase.h"

namespace engine {
class Animator;
struct AnimationClip;
}  // namespace engine

namespace fernwick {

class DynamicActivationZoneLogic;
class HandAffectable;
class PersistentUpdateService;
class PlayerAnimatorService;
class WaterFlow;

/// A basin's tap: a press runs it for a while, the stream thinning as the run ends, and it wets a hand under it.
class FaucetSystem final : public Component {
public:
    static void Describe(Schema<FaucetSystem>& schema);

    /// Runs it for its whole time again, also while it runs.
    void ActivateFlow();
    bool IsFlowing() const { return _isFlowing; }
    float MaximmumValve() const { return _maximmumValve; }
    void SetMaximmumValve(float valve) { _maximmumValve = valve; }
    /// A hand held in the stream by the player's washing, which the stream's ray cannot reach from the eye.
    void SetHandInStream(Ref<HandAffectable> hand) { _handInStream = std::move(hand); }

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateStep(float deltaTime);
    void FixedStep(float deltaTime);
    void Wet(HandAffectable& hand, float deltaTime);

    float _flowDuration = 1;
    Ref<WaterFlow> _flow;
    LayerMask _hitLayer;
    Ref<Animator> _animator;  ///< Optional: plays "Press".
    float _flowThreshold = 0.03f;
    float _liquidAffectSpeed = 1;
    Color _affectColor;
    Color _affectColor2;

    Ref<PersistentUpdateService> _updates;
    UpdateHandle _updateHandle{this};
    UpdateHandle _fixedUpdateHandle{this};
    bool _isFlowing = false;
    float _flowAmount = 1;  ///< Seconds left; so each tap runs for its first second.
    float _maximmumValve = 1;
    Ref<HandAffectable> _handInStream;
};

/// Where a guest washes its hands.
class HandsWashingPoint final : public Component {
public:
    static void Describe(Schema<HandsWashingPoint>& schema);

    void ActivateFaucet();
    void DeactivateFaucet();
    const Ref<FaucetSystem>& Faucet() const { return _faucetSystem; }

private:
    void Inject(Container& services) override;

    Ref<FaucetSystem> _faucetSystem;
    Ref<DynamicActivationZoneLogic> _dynamicActivationZoneLogic;  ///< Optional.
};

/// Standing at a basin, Use runs its tap and holds the hand in the stream, washing it, for as long as it is held. The
/// hand washes empty: with a tool in it, Use works the tool, as the extinguisher on the bin beside the basins.
class SinkZoneInteraction final : public ZoneInteractionBase {
public:
    static void Describe(Schema<SinkZoneInteraction>& schema);

    bool GivesWayToTheHand() const override { return true; }

private:
    void Inject(Container& services) override;
    void OnInteractionStart() override;
    void OnInteractionStop() override;
    Routine Washing();

    Ref<FaucetSystem> _faucet;
    Ref<HandAffectable> _hand;
    Asset<AnimationClip> _washClip;

    Ref<PlayerAnimatorService> _playerAnimatorService;
    RoutineHandle _washing;
};

}  // namespace fernwick
