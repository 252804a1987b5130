#pragma once

#include "game/core/Game.h"
#include "game/core/update/UpdateHandle.h"

namespace engine {
class Collider;
}  // namespace engine

namespace fernwick {

class AquariumZone;
class HandsGrabber;
class PersistentUpdateService;
class Pickup;
class Shark;

/// Switches the shark between its ways of being when the player takes it and lets it go: held, swimming again in the
/// water, or flopping where it was dropped outside. The hand that holds it lets go before it drags a part of it into a
/// wall: only its joints tie the parts to the part in the hand, and they would pull them through. Nor does the part
/// in the hand itself go into one, as it would, held without meeting anything, when the player walks along a wall or
/// turns towards one close by: out of the water, the hand lets it go where it meets the wall.
class SharkGrabbedState final : public Component {
public:
    static void Describe(Schema<SharkGrabbedState>& schema);

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnGrabbed();
    void OnUngrabbed();
    void GiveWay();
    void Inject(Container& services) override;
    /// Follows the part in the hand from where it was at the last look to where the hand has it now.
    void FollowTheHeldPart(float deltaTime);
    void OnSharkStirred();
    /// Where the part, with the jaw if it is the head, first meets a wall on its way between these two poses: the last
    /// pose short of it. Nothing when it meets none, or stood in one already.
    std::optional<Pose> WallOnTheWay(const Pickup& part, const Pose& from, const Pose& to) const;
    bool MeetsSceneryAt(const Pickup& part, const Pose& pose) const;

    std::vector<Ref<AquariumZone>> _aquariumZones;
    Ref<Shark> _shark;
    Ref<HandsGrabber> _handsGrabber;
    Ref<PersistentUpdateService> _persistentUpdateService;
    UpdateHandle _updateHandle{this};
    /// Its steps have left the frame's updates while the shark rests out of sight.
    bool _outOfTheFrame = false;
    /// The part whose way is followed, and where it was at the last look.
    Ref<Pickup> _followed;
    Pose _followedWasAt;
    /// Some of it has been out of the water since it was taken: its head tipped back in over the sill is still out.
    bool _outSinceTaken = false;
    /// The jaw's colliders, and where the jaw lies against the head as the shark is made.
    std::vector<Ref<Collider>> _jawColliders;
    Pose _jawOnHead;
};

}  // namespace fernwick
