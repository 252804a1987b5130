#pragma once

#include "game/player/items/IItem.h"

namespace fernwick {

class Actor;
class ActorBone;
class ActorCarryService;
class HandsGrabber;
class Pickup;
class PlayerAnimatorService;
class StateMachineModule;

/// What grabbing a knocked-out guest's bone does: the player picks the guest up by it.
class ActorBonePickableAdapter final : public Component, public IInteractable {
public:
    static void Describe(Schema<ActorBonePickableAdapter>& schema);

    /// While the guest is knocked out, nobody is carried and the hand is empty.
    bool Enabled() const;
    void Interact() override;
    void OnHover() const;
    void OnDehover() const;

    Asset<AnimationClip> GrabAnimationClip() const { return _grabAnimationClip; }

private:
    void Inject(Container& services) override;

    Ref<Pickup> _bonePickup;
    Ref<ActorBone> _bone;
    Asset<AnimationClip> _grabAnimationClip;  ///< How the hand takes hold; none for the usual way.

    Ref<Actor> _actor;
    Ref<StateMachineModule> _stateMachine;
    Ref<ActorCarryService> _carryService;
    Ref<HandsGrabber> _handsGrabber;
    Ref<PlayerAnimatorService> _playerAnimatorService;
};

}  // namespace fernwick
