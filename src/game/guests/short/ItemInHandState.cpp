/*
 * Carries out the start and the end that the item states share, while a subclass supplies HeldItem
 * and a StepByStep built on Play. What the start takes, the item and the place to stand, the end
 * gives back.
 */
#include "game/guests/short/ItemInHandState.h"

#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/guests/idle/IdleLook.h"
#include "game/guests/points/ActorWorldPoints.h"

namespace fernwick {

namespace {
constexpr float Crossfade = 0.2f;
}

void ItemInHandState::Inject(Container& services) {
    IdleStateBase::Inject(services);
    services.Fill(_pickupHoldModule, _animatorModule, _worldPoints);
    _headIKModule = services.TryResolve<HeadIKModule>();
    // Looked up only for a state with a line, so a voice module that is present in OnStartState
    // means that _line holds a value and may be dereferenced.
    if (_line) _voicelineModule = services.TryResolve<VoicelineModule>();
}

void ItemInHandState::OnStartState() {
    IdleStateBase::OnStartState();
    SetLookWeights(_headIKModule, 0, 0);
    if (_voicelineModule) _voicelineModule->TryPlayVoiceline(*_line);
    const Item item = HeldItem();
    _pickupHoldModule->HoldPickupStill(item.type, item.spot);
    _worldPoints->ReserveLastPoint(*_actor);
}

float ItemInHandState::Play(int state) {
    _animatorModule->CrossFadeInFixedTime(state, Crossfade);
    return _animatorModule->GetStateDuration(state, Crossfade);
}

void ItemInHandState::OnEndState() {
    IdleStateBase::OnEndState();
    _worldPoints->ReleasePoint(*_actor);
    // HeldItem is asked a second time, so a subclass must name the same spot on end as on start
    // for the right item to be hidden.
    _pickupHoldModule->HidePickup(HeldItem().spot);
}

}  // namespace fernwick
