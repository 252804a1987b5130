#pragma once

#include "game/minigames/guest/GuestShotStateBase.h"

namespace fernwick {

class DartsLogic;
class Drotic;
class PickupPoolingItem;

/// A guest's go at the dart board: it walks to a throwing spot, takes a dart, aims and throws it near the bull with a
/// rising throw, waits for the board's verdict and cheers or regrets it. Its `upForce` is the metres over the board
/// that the throw is aimed at, so that the dart rises and drops in; `forwardForce` the throw's impulse.
class ActorDartsShotState final : public GuestShotStateBase {
public:
    static void Describe(Schema<ActorDartsShotState>& schema);

    ActorStates StateID() const override { return ActorStates::DartsShot; }
    /// Not while the board is the player's game; with no board in the club, any time.
    bool CanEnter() const override;

private:
    void Inject(Container& services) override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnEndState() override;

    /// The clip's moment of release.
    void OnThrowDartsDrotic();
    /// The first verdict after the throw counts, whoever threw that dart.
    void OnResultShowed(bool scored);
    void EndResultSubscription();

    Ref<DartsLogic> _dartsLogic;

    Ref<Drotic> drotic;
    Ref<PickupPoolingItem> _poolItem;
    bool isSubscribedForDartsResult = false;
};

}  // namespace fernwick
