#include "game/guests/messes/ActorStartUrinaState.h"

#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/painting/water/DynamicWaterFlow.h"

namespace fernwick {
namespace {

using States = ActorAnimatorFields::States;
constexpr float StandOff = 0.8f;  ///< How far short of the spot the guest stops, in metres.

}  // namespace

void ActorStartUrinaState::Describe(Schema<ActorStartUrinaState>& schema) {
    schema.Extends<ActorStainStateBase>()
        .Field("peeBodyPoint", &ActorStartUrinaState::_peeBodyPoint)
        .Field("pickupType", &ActorStartUrinaState::_pickupType);
}

void ActorStartUrinaState::Inject(Container& services) {
    ActorStainStateBase::Inject(services);
    _objectPooler = services.TryResolve<PickupPooling>();
    // The stream hangs from the hips while it runs.
    if (_peeBodyPoint) _peeBodyPoint->ReserveChildren(static_cast<int>(_peeBodyPoint->Children().size()) + 1);
}

Routine ActorStartUrinaState::StepByStep() {
    co_await NextFrame();
    if (!TakeStain(DirtType::Urina)) {
        StateMachine()->NextActicityState();
        co_return;
    }
    co_await WalkTo(PlaceMovePoint(StandOff, Owner().Name() + " shit MovePoint"), StandOff);

    if (_voice) _voice->PlayManagedVoiceline(VoicelineType::Pissing);
    // The stream runs on until the guest turns to something else.
    StartStream();
    co_await MakeStain(States::PEE_LOOP);
}

void ActorStartUrinaState::StartStream() {
    if (!_objectPooler || !_peeBodyPoint) return;
    const Ref<PickupPoolingItem> item = _objectPooler->TryGet(_pickupType, true);
    if (!item) return;
    SceneObject& stream = item->Owner();
    stream.SetParent(_peeBodyPoint.Get(), Keep::WorldPose);
    stream.SetPosition(_peeBodyPoint->Position());
    stream.SetRotation(_peeBodyPoint->Rotation());
    _dynamicWaterFlow = stream.GetComponent<DynamicWaterFlow>();
    if (_dynamicWaterFlow) _dynamicWaterFlow->ActivateFlow();
}

void ActorStartUrinaState::OnEndState() {
    EndRun();
    // It fades for a second and then hides, which hands it back to the pool; forgotten here, so that a later run
    // never switches off a stream that the pool has since given to someone else.
    if (_dynamicWaterFlow) _dynamicWaterFlow->DeactivateFlow();
    _dynamicWaterFlow = nullptr;
}

}  // namespace fernwick
