#include "game/guests/waiter/ActorGarconStates.h"

#include "engine/base/Random.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Tweens.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/face/expressions/EmotionsModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/core/utilities/TransformUtilities.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/guests/fights/PersonalityReactionModule.h"
#include "game/guests/going/GoingStates.h"
#include "game/guests/idle/IdleLook.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/guests/points/ServPointLogic.h"
#include "game/guests/waiter/GarconModule.h"
#include "game/props/trays/IServable.h"
#include "game/props/trays/ServPoint.h"
#include "game/props/trays/ServTray.h"
#include "game/spatial/activity/ObjectActivityController.h"

namespace fernwick {
namespace {

using States = ActorAnimatorFields::States;
using Layers = ActorAnimatorFields::Layers;
constexpr float Crossfade = 0.2f;
constexpr float StepPause = 0.3f;   // Seconds between setting the drinks down and taking the old ones up.
constexpr float FallDownDelay = 4;  // Seconds after the table before a trip.
constexpr float JobBodyLookWeight = 0.05f;
constexpr float TryAgainAfter = 5;  // Seconds she stands, hemmed in on her way, before she sets off again.
constexpr size_t TrayRoom = 8;      // Things on a tray at once that the lists of a tray's load have room for.

}  // namespace

// What the four share

template <class Base>
void ActorGarconStateBase<Base>::Describe(Schema<ActorGarconStateBase>& schema) {
    schema.template Extends<Base>()
        .Required("trayPoint", &ActorGarconStateBase::_trayPoint)
        .Required("trayPickupType", &ActorGarconStateBase::_trayPickupType);
}

template <class Base>
void ActorGarconStateBase<Base>::Inject(Container& services) {
    Base::Inject(services);
    services.Fill(_waiter, _pickupHoldModule, _locomotion, _animatorModule, _worldPoints, _reactions, _garconModule);
    _headIKModule = services.TryResolve<HeadIKModule>();
    _voicelines = services.TryResolve<VoicelineModule>();
    _servPointLogic = services.TryResolve<ServPointLogic>();
    _ragdoll = services.TryResolve<RagdollModule>();
}

template <class Base>
void ActorGarconStateBase<Base>::OnInitializeState() {
    Base::OnInitializeState();
}

template <class Base>
void ActorGarconStateBase<Base>::OnStartState() {
    // A reaction that the last of these states saw coming, and ended before it came, comes now instead of the work.
    if (_garconModule->IsTrayKnockoutReactionPending()) {
        _garconModule->ClearTrayKnockoutReactionPending();
        _earlyReturned = true;
        _reactions->Reaction(false, true, false, false);
        return;
    }
    if constexpr (std::is_same_v<Base, IdleStateBase>) IdleStateBase::OnStartState();
    const Work work = Kind();
    OnStartWork();
    if (work == Work::AtTable || work == Work::AtBar) _ignoreTrayEmpty = false;
    _animatorModule->SetLayerWeight(Layers::UPPER_BODY, 1);
    const bool walking = work == Work::FromBar || work == Work::ToBar;
    _animatorModule->CrossFadeInFixedTime(walking ? States::GARCON_WALK : States::GARCON_IDLE, Crossfade);

    // Held still on her palm, by the hand's own claim, which goes with the tray when it is dropped; the one already in
    // her hand when there is one.
    // Taken out of a pocket only on the way out from the bar: at the bar, drinks go onto it at once.
    const Ref<PickupPoolingItem> tray =
        _pickupHoldModule->HoldPickupStill(_trayPickupType, *_trayPoint, work == Work::FromBar);
    if (!tray) return;
    _servTray = tray->GetComponent<ServTray>();
    if (_servTray) {
        _servTray->OnCollideWithPlayer.Add(this, &ActorGarconStateBase::OnTrayCollideWithPlayer);
        if (work != Work::ToBar) _servTray->OnTrayBecameEmpty.Add(this, &ActorGarconStateBase::OnTrayBecameEmpty);
        _servTray->SetHeldProtection(true);
        // The tray is kept awake while she carries it, as the hand's claim holds it still: a body asleep keeps the
        // place where it fell asleep for everything that looks for it, and the player's fist would go through the
        // tray in her hand.
        if (const Ref<ObjectActivityController> activity = _servTray->GetObjectActivityController()) {
            activity->SetIsCatPresensDependent(false);
            activity->ActivateObject();
        }
    }
    if (_servPointLogic && (work == Work::AtTable || work == Work::AtBar)) {
        const Vec3 from = _animatorModule->Owner().Position();
        _servPoint = work == Work::AtTable ? _servPointLogic->GetNearestJobServPoint(from)
                                           : _servPointLogic->GetNearestJobOnBarmenServPoint(from);
    }
    if (_ragdoll) _ragdoll->OnRagdollActivated.Add(this, &ActorGarconStateBase::OnActorRagdollActivated);
}

template <class Base>
void ActorGarconStateBase<Base>::OnEndState() {
    if (std::exchange(_earlyReturned, false)) return;
    if constexpr (std::is_same_v<Base, IdleStateBase>) IdleStateBase::OnEndState();
    _delayedVoiceline.Stop();
    // The reaction stays pending in the module, for the next of these states to start with.
    _delayedReaction.Stop();
    SetLookWeights(_headIKModule.Get(), -1, -1);
    _worldPoints->ReleasePoint(*_waiter);
    _animatorModule->SetLayerWeight(Layers::UPPER_BODY, 0);
    Unsubscribe();
}

template <class Base>
void ActorGarconStateBase<Base>::Unsubscribe() {
    if (_servTray) {
        _servTray->OnCollideWithPlayer.Remove(this, &ActorGarconStateBase::OnTrayCollideWithPlayer);
        _servTray->OnTrayBecameEmpty.Remove(this, &ActorGarconStateBase::OnTrayBecameEmpty);
    }
    if (_ragdoll) _ragdoll->OnRagdollActivated.Remove(this, &ActorGarconStateBase::OnActorRagdollActivated);
}

template <class Base>
void ActorGarconStateBase<Base>::DropTray() {
    _pickupHoldModule->DropPickup(*_trayPoint);
    if (!_servTray) return;
    // Whatever rode on it falls with it; that the tray is now empty is no news to those who listen.
    const bool ignored = std::exchange(_ignoreTrayEmpty, true);
    _servTray->DropAllServables();
    _ignoreTrayEmpty = ignored;
}

template <class Base>
void ActorGarconStateBase<Base>::OnTrayCollideWithPlayer() {
    DropTray();
    ScheduleDelayedReaction();
}

template <class Base>
void ActorGarconStateBase<Base>::OnTrayBecameEmpty() {
    if (!_ignoreTrayEmpty) ScheduleDelayedReaction();
}

template <class Base>
void ActorGarconStateBase<Base>::OnActorRagdollActivated() {
    DropTray();
}

template <class Base>
void ActorGarconStateBase<Base>::ScheduleDelayedReaction() {
    // Nothing to react with once the waiter is being taken away.
    if (!this->IsActiveAndEnabled() || !this->Owner().IsActive()) return;
    _delayedReaction.Stop();
    _garconModule->SetTrayKnockoutReactionPending();
    _delayedReaction = this->StartRoutine(DelayedReactionRoutine());
}

template <class Base>
Routine ActorGarconStateBase<Base>::DelayedReactionRoutine() {
    co_await Seconds(ReactionDelaySeconds);
    _delayedReaction = {};
    _garconModule->ClearTrayKnockoutReactionPending();
    _reactions->Reaction(false, true, false, false);
}

template <class Base>
Routine ActorGarconStateBase<Base>::DelayedVoiceline() {
    co_await Seconds(Random::StreamOf(*this).Range(1.f, 4.f));
    if (_voicelines) _voicelines->TryPlayVoiceline(VoicelineType::GarconSpeech);
}

template <class Base>
Routine ActorGarconStateBase<Base>::WalkTo(WorldPointType pointType, bool pointBeforeVoice) {
    co_await NextFrame();
    Ref<SceneObject> point;
    if (pointBeforeVoice)
        point = _worldPoints->TakePoint(*_waiter, _worldPoints->GetPointByType(_waiter.Get(), pointType));
    _delayedVoiceline = this->StartRoutine(DelayedVoiceline());
    if (!pointBeforeVoice) {
        point = _worldPoints->TakePoint(*_waiter, _worldPoints->GetPointByType(_waiter.Get(), pointType));
    }
    if (!point) {
        this->StateMachine()->NextActicityState();
        co_return;
    }
    // Hemmed in on the way, she hands nothing over from where she stands: her tray goes only to a table or the bar.
    // She stands a while and sets off again, to whichever place of the kind is free by then.
    for (bool arrived = false; !arrived;) {
        co_await WalkToPoint(_locomotion, *point, *_worldPoints, *_waiter, arrived);
        _locomotion->Stop();
        if (arrived) break;
        co_await Seconds(TryAgainAfter);
        point = nullptr;
        while (!point) {
            co_await NextFrame();
            point = _worldPoints->TakePoint(*_waiter, _worldPoints->GetPointByType(_waiter.Get(), pointType));
        }
    }
    this->StateMachine()->NextActicityState();
}

template class ActorGarconStateBase<StateBase>;
template class ActorGarconStateBase<IdleStateBase>;

// At the bar

void ActorGarconOnBarmenJobState::Describe(Schema<ActorGarconOnBarmenJobState>& schema) {
    schema.Extends<ActorGarconStateBase<IdleStateBase>>()
        .Field("moveServDuration", &ActorGarconOnBarmenJobState::_moveServDuration)
        .Field("servPickupTypes", &ActorGarconOnBarmenJobState::_servPickupTypes);
}

void ActorGarconOnBarmenJobState::OnStartWork() {
    if (!_isStartPointUpdated) {
        _isStartPointUpdated = true;
        // Where the way home leads: the bar.
        if (const Ref<SceneObject> bar = _worldPoints->GetPointByType(_waiter.Get(), WorldPointType::GarconOnBarmen);
            bar && TargetPoint()) {
            TargetPoint()->SetWorldPose(bar->WorldPose());
        }
    }
    SetLookWeights(_headIKModule.Get(), 0, -1);
}

void ActorGarconOnBarmenJobState::Inject(Container& services) {
    ActorGarconStateBase::Inject(services);
    _pickupPooling = services.TryResolve<PickupPooling>();
    _handedItems.reserve(TrayRoom);
}

Routine ActorGarconOnBarmenJobState::StepByStep() {
    _animatorModule->CrossFadeInFixedTime(States::GARCON_TRAY_TO_BAR, Crossfade);
    const float duration = _animatorModule->GetStateDuration(States::GARCON_TRAY_TO_BAR, Crossfade, Layers::UPPER_BODY);
    FreeTray();
    co_await Seconds(std::max(duration, _moveServDuration));
    SpawnNewServables();
    co_await Seconds(StepPause);
    _animatorModule->CrossFadeInFixedTime(States::GARCON_TRAY_FROM_BAR, Crossfade);
    co_await Seconds(_animatorModule->GetStateDuration(States::GARCON_TRAY_FROM_BAR, Crossfade, Layers::UPPER_BODY));
    StateMachine()->NextActicityState();
}

void ActorGarconOnBarmenJobState::FreeTray() {
    if (!_servTray || !_servPoint) return;
    SceneObject& container = _servTray->ServContainer();
    for (const Ref<IServable>& item : _servTray->ServItems()) {
        if (item) item->Transform().SetParent(&container);
    }
    container.SetParent(nullptr);
    _handedTray = _servTray;
    Tweens::NewSequence(&container)
        .Append(Tweens::Move(container, _servPoint->Owner().Position(), _moveServDuration))
        .Join(Tweens::Rotate(container, _servPoint->Owner().Rotation(), 0.8f * _moveServDuration))
        .OnComplete([this] {
            const Ref<ServTray> tray = _handedTray;
            if (!tray) return;
            // The old things are handed in over the counter, and are gone.
            std::vector<Ref<IServable>>& items = _handedItems;
            items.assign(tray->ServItems().begin(), tray->ServItems().end());
            _ignoreTrayEmpty = true;
            for (const Ref<IServable>& item : items) {
                if (!item) continue;
                item->UnServ();
                item->Transform().SetActive(false);
            }
            for (const Ref<IServable>& item : items) {
                if (item) tray->RemoveServable(*item);
            }
            tray->ClearServables();
            _ignoreTrayEmpty = false;
            SceneObject& back = tray->ServContainer();
            back.SetParent(&tray->Owner(), Keep::LocalPose);
            back.SetLocalPose({});
        });
}

void ActorGarconOnBarmenJobState::SpawnNewServables() {
    if (!_servTray || !_pickupPooling || _servPickupTypes.empty()) return;
    const std::vector<Ref<SceneObject>>& points = _servTray->ServPoints();
    // From one up to, but not including, the number of places, and never none.
    const int count = points.size() > 1 ? Random::StreamOf(*this).Range(1, static_cast<int>(points.size())) : 1;
    for (int i = 0; i < count && i < static_cast<int>(points.size()); ++i) {
        const PickupTypes type =
            _servPickupTypes[Random::StreamOf(*this).Range(0, static_cast<int>(_servPickupTypes.size()))];
        const Ref<PickupPoolingItem> item = _pickupPooling->TryGet(type, true);
        if (!item) continue;
        const Ref<IServable> servable = item->GetComponent<IServable>();
        if (!servable || !points[i]) continue;
        servable->Refresh();
        servable->Serv(*_servTray, true);
        if (const Ref<SceneObject> anchor = servable->ServPoint()) {
            Utilities::AlignTransformByAnchorSet(servable->Transform(), *anchor, *points[i], true);
        }
    }
}

// From the bar

void ActorGarconFromBarmenState::Inject(Container& services) {
    ActorGarconStateBase::Inject(services);
    _emotions = services.TryResolve<EmotionsModule>();
}

void ActorGarconFromBarmenState::OnStartWork() { SetLookWeights(_headIKModule.Get(), 0, 0); }

Routine ActorGarconFromBarmenState::StepByStep() { return WalkTo(WorldPointType::GarconJob, false); }

void ActorGarconFromBarmenState::OnEndState() {
    if (_earlyReturned) {
        _delayedVoiceline.Stop();
        ActorGarconStateBase::OnEndState();
        return;
    }
    ActorGarconStateBase::OnEndState();
    if (_emotions) _emotions->ChangeEmotion(FaceBlendshapes::None, EmotionsModule::Forever, 1);
    if (const Ref<AttentionModule> attention = _waiter->TryGetModule<AttentionModule>()) attention->SetEnabled(true);
}

// At the table

void ActorGarconJobState::Describe(Schema<ActorGarconJobState>& schema) {
    schema.Extends<ActorGarconStateBase<StateBase>>().Field("stumbleProcent", &ActorGarconJobState::_stumbleProcent);
}

void ActorGarconJobState::Inject(Container& services) {
    ActorGarconStateBase::Inject(services);
    _trayServItems.reserve(TrayRoom);
    _tempServables.reserve(ServPoint::MaxColliders);
    _nearServables.reserve(ServPoint::MaxColliders);
    _collected.reserve(TrayRoom);
}

void ActorGarconJobState::OnStartWork() {
    SetLookWeights(_headIKModule.Get(), JobBodyLookWeight, -1);
    _delayedFallDown.Stop();
}

Routine ActorGarconJobState::StepByStep() {
    if (_voicelines) _voicelines->TryPlayVoiceline(VoicelineType::GarconJob);
    _animatorModule->CrossFadeInFixedTime(States::GARCO_TRAY_TO_TABLE, Crossfade);
    co_await Seconds(_animatorModule->GetStateDuration(States::GARCO_TRAY_TO_TABLE, Crossfade, Layers::UPPER_BODY));
    FreeTray();
    co_await Seconds(StepPause);
    TakeOldServToTray();
    co_await Seconds(StepPause);
    _animatorModule->CrossFadeInFixedTime(States::GARCON_TRAY_FROM_TABLE, Crossfade);
    co_await Seconds(_animatorModule->GetStateDuration(States::GARCON_TRAY_FROM_TABLE, Crossfade, Layers::UPPER_BODY));
    // Even a waiter who never trips does, once in a hundred tables.
    if (_stumbleProcent >= static_cast<float>(Random::StreamOf(*this).Range(0, 100)))
        _delayedFallDown = StartRoutine(DelayedFallDown());
    StateMachine()->NextActicityState();
}

void ActorGarconJobState::FreeTray() {
    _trayServItems.clear();
    if (!_servTray || !_servPoint) return;
    SceneObject& container = _servTray->ServContainer();
    container.SetParent(nullptr);
    _trayServItems.assign(_servTray->ServItems().begin(), _servTray->ServItems().end());
    _handedTray = _servTray;
    Tweens::NewSequence(&container)
        .Append(Tweens::Move(container, _servPoint->Owner().Position(), 0.5f))
        .Join(Tweens::Rotate(container, _servPoint->Owner().Rotation(), 0.4f))
        .OnComplete([this] {
            const Ref<ServTray> tray = _handedTray;
            if (!tray) return;
            _ignoreTrayEmpty = true;
            for (const Ref<IServable>& item : _trayServItems) {
                if (!item) continue;
                item->UnServ();
                tray->RemoveServable(*item);
            }
            _ignoreTrayEmpty = false;
            SceneObject& back = tray->ServContainer();
            back.SetParent(&tray->Owner(), Keep::LocalPose);
            back.SetLocalPose({});
        });
}

void ActorGarconJobState::TakeOldServToTray() {
    if (!_servTray || !_servPoint) return;
    _tempServables.clear();
    _servPoint->CheckForNearServables(_nearServables);
    for (const Ref<IServable>& near : _nearServables) {
        if (near && std::ranges::find(_trayServItems, near) == _trayServItems.end()) _tempServables.push_back(near);
    }
    // No more than the tray has places for, each to a place of its own among those that keep what was collected.
    const size_t count =
        std::min({_tempServables.size(), _servTray->ServPoints().size(), _servTray->ServStaticPoints().size()});
    _collected.clear();
    for (size_t i = 0; i < count; ++i) {
        const Ref<IServable> item = _tempServables[i];
        const Ref<SceneObject> place = _servTray->ServStaticPoints()[i];
        const Ref<SceneObject> anchor = item->ServPoint();
        if (!place || !anchor) continue;
        item->Serv(*_servTray, false);
        SceneObject& moved = item->Transform();
        const size_t index = _collected.size();
        _collected.push_back({moved, anchor, place, _servTray, moved.WorldPose()});
        // The tweens find their glass by its place in the list, which small ends keep within the tween's own room.
        Tweens::Custom(&moved, 0.5f,
                       [this, index](float t) {
                           if (index >= _collected.size()) return;
                           const Collected& glass = _collected[index];
                           if (!glass.object || !glass.anchor || !glass.place) return;
                           const Pose target =
                               Utilities::AlignTransformByAnchor(*glass.object, *glass.anchor, *glass.place);
                           glass.object->SetWorldPose({Lerp(glass.start.position, target.position, Clamp01(t)),
                                                       Lerp(glass.start.rotation, target.rotation, Clamp01(1.3f * t))});
                       })
            .SetEase(Ease::Linear)
            .OnComplete([this, index] {
                if (index >= _collected.size()) return;
                const Collected& glass = _collected[index];
                if (glass.object && glass.tray) glass.object->SetParent(&glass.tray->ServContainerStatic());
            });
    }
}

Routine ActorGarconJobState::DelayedFallDown() {
    co_await Seconds(FallDownDelay);
    _delayedFallDown = {};
    if (!StateMachine()->IsCurrentStateHighPriority()) StateMachine()->ChangeState(ActorStates::GarconStumble);
}

// Back to the bar

void ActorGarconToBarmenState::OnStartWork() { SetLookWeights(_headIKModule.Get(), 0, 0); }

Routine ActorGarconToBarmenState::StepByStep() { return WalkTo(WorldPointType::GarconOnBarmen, true); }

}  // namespace fernwick
