/*
 * Drops litter at random moments while the guest walks. A timer routine waits a random interval,
 * checks whether a toss is allowed and starts a second routine that holds, plays and drops one
 * pooled piece. The toss flag is shared by both routines, and whatever stops a toss early must
 * also run the cleanup, because the stopped routine never reaches its own closing lines. Dropped
 * pieces that can be hinted stay in a list until they are binned, consumed or the module is
 * disabled.
 */
#include "game/guests/messes/ActorTrashInterruptModule.h"

#include "engine/base/Random.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/ActorStates.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/hud/hints/HintTargeter.h"
#include "game/messes/trash/TrashCan.h"
#include "game/messes/trash/TrashHintableTarget.h"
#include "game/messes/trash/TrashThrowSystem.h"
#include "game/progress/tutorial/ITutorialState.h"

namespace fernwick {

using Self = ActorTrashInterruptModule;

void ActorTrashInterruptModule::Describe(Schema<ActorTrashInterruptModule>& schema) {
    schema.Extends<ActorModule>()
        .Field("isActive", &Self::_isActive)
        .Field("minInterval", &Self::_minInterval)
        .Field("maxInterval", &Self::_maxInterval)
        .Required("trashPoint", &Self::_trashPoint)
        .Required("trashTypes", &Self::_trashTypes);
}

// The first three modules are required, the rest may be missing. Without a throw system TimerLoop
// passes over every chance, so nothing is dropped; without a hint targeter pieces are still
// dropped and tracked.
void ActorTrashInterruptModule::Inject(Container& services) {
    services.Fill(_stateMachine, _animatorModule, _pickupHoldModule);
    _tutorial = services.TryResolve<ITutorialState>();
    _hintTargeter = services.TryResolve<HintTargeter>();
    _trashCan = services.TryResolve<TrashCan>();
    _trashThrowSystem = services.TryResolve<TrashThrowSystem>();
}

void ActorTrashInterruptModule::InitializeModule() {
    if (_trashTypes.empty()) throw std::invalid_argument(Owner().Path() + " litters with no kinds of trash");
    _isInitialized = true;
    SubscribeBeforeStateChanged();
    RestartTimer();
    if (_trashCan) _trashCan->OnTrashDisposed.Add(this, &Self::OnTrashDisposed);
}

void ActorTrashInterruptModule::OnEnable() {
    // An enable that comes before InitializeModule does nothing, as InitializeModule makes the
    // same subscriptions and starts the timer itself.
    if (!_isInitialized) return;
    SubscribeBeforeStateChanged();
    if (_trashCan) {
        // Removing first keeps a single subscription when InitializeModule has already added one.
        _trashCan->OnTrashDisposed.Remove(this, &Self::OnTrashDisposed);
        _trashCan->OnTrashDisposed.Add(this, &Self::OnTrashDisposed);
    }
    RestartTimer();
}

void ActorTrashInterruptModule::OnDisable() {
    if (_trashCan) _trashCan->OnTrashDisposed.Remove(this, &Self::OnTrashDisposed);
    UnregisterAllTrashHints();
    // The timer stops before the throw, so that it cannot start another one, and the cleanup
    // follows only once the throw no longer runs.
    _timer.Stop();
    _throw.Stop();
    if (_isPlayingTrash) CleanupTrashPlayback();
    UnsubscribeBeforeStateChanged();
}

bool ActorTrashInterruptModule::IsWalkingState() const {
    return _stateMachine->IsState(ActorStates::GoToTypePoint) || _stateMachine->IsState(ActorStates::GoToObservePoint);
}

float ActorTrashInterruptModule::GetRandomInterval() const {
    // Bad settings are clamped: a minimum of -5 counts as 0, and a minimum of 30 with a maximum of
    // 20 gives exactly 30.
    const float least = std::max(0.0f, _minInterval);
    return Random::Range(least, std::max(_maxInterval, least));
}

void ActorTrashInterruptModule::RestartTimer() { RestartRoutine(_timer, TimerLoop()); }

Routine ActorTrashInterruptModule::TimerLoop() {
    while (true) {
        co_await Seconds(GetRandomInterval());
        // A chance that fails a check is lost, not postponed: the loop draws a whole new interval
        // before it looks again.
        if (!_isActive || (_tutorial && _tutorial->IsTutorial()) || _isPlayingTrash || !IsWalkingState()) continue;
        if (!_trashThrowSystem || !_trashThrowSystem->CanDrop()) continue;
        // The toss has its own handle, so a state change can stop it while this loop goes on
        // counting.
        RestartRoutine(_throw, PlayTrash());
    }
}

Routine ActorTrashInterruptModule::PlayTrash() {
    _isPlayingTrash = true;
    // There is at least one kind to draw from, since InitializeModule throws on an empty list.
    const PickupTypes type = _trashTypes[Random::Range(0, static_cast<int>(_trashTypes.size()))];
    const Ref<PickupPoolingItem> item = _pickupHoldModule->HoldPickupStill(type, *_trashPoint, false);
    if (!item) {
        _isPlayingTrash = false;
        co_return;
    }

    _animatorModule->SetLayerWeight(ThrowLayer, 1);
    _animatorModule->CrossFadeInFixedTime(ThrowStateHash, 0.1f, true);
    const float duration = std::max(0.0f, _animatorModule->GetStateDuration(ThrowStateHash, 0.2f, ThrowLayer));
    // The piece leaves the hand a tenth of the way into the clip: for 2 seconds it drops at 0.2
    // and the layer stays up for the other 1.8. A duration of 0 skips both waits.
    const float dropTime = duration * 0.1f;
    if (dropTime > 0) co_await Seconds(dropTime);

    _pickupHoldModule->DropPickup(*_trashPoint);
    if (_trashThrowSystem) _trashThrowSystem->RegisterDroppedTrash(*item);
    if (const Ref<TrashHintableTarget> trash = item->GetComponent<TrashHintableTarget>()) {
        if (_hintTargeter) _hintTargeter->RegisterHintable(trash);
        // A piece that is already listed is neither listed twice nor subscribed twice, so one
        // consumption gives one call.
        if (std::ranges::count(_registeredTrashHints, trash) == 0) _registeredTrashHints.push_back(trash);
        trash->OnConsumed.Remove(this, &Self::OnTrashConsumed);
        trash->OnConsumed.Add(this, &Self::OnTrashConsumed);
    }

    if (duration - dropTime > 0) co_await Seconds(duration - dropTime);
    _animatorModule->SetLayerWeight(ThrowLayer, 0);
    _isPlayingTrash = false;
}

void ActorTrashInterruptModule::SubscribeBeforeStateChanged() {
    if (_isSubscribed) return;
    _stateMachine->BeforeStateChanged.Add(this, &Self::OnBeforeStateChanged);
    _isSubscribed = true;
}

void ActorTrashInterruptModule::UnsubscribeBeforeStateChanged() {
    if (!_isSubscribed) return;
    if (_stateMachine) _stateMachine->BeforeStateChanged.Remove(this, &Self::OnBeforeStateChanged);
    _isSubscribed = false;
}

// Stops only the toss. The timer keeps running, and its next chance depends on the state the guest
// is in by then.
void ActorTrashInterruptModule::OnBeforeStateChanged() {
    if (!_isPlayingTrash) return;
    _throw.Stop();
    CleanupTrashPlayback();
}

// Does what the end of PlayTrash would have done, so _throw has to be stopped before this is
// called.
void ActorTrashInterruptModule::CleanupTrashPlayback() {
    // Before the toss the piece goes back into the pocket; after it, it lies where it fell.
    _pickupHoldModule->HidePickup(*_trashPoint);
    _animatorModule->SetLayerWeight(ThrowLayer, 0);
    _isPlayingTrash = false;
}

// Returns false and changes nothing for a piece that is not in this guest's list, such as one
// already forgotten. Erasing comes last, after the subscription and the hint are gone.
bool ActorTrashInterruptModule::Forget(TrashHintableTarget& trashHint) {
    const auto found = std::ranges::find(_registeredTrashHints, Ref<TrashHintableTarget>(&trashHint));
    if (found == _registeredTrashHints.end()) return false;
    trashHint.OnConsumed.Remove(this, &Self::OnTrashConsumed);
    if (_hintTargeter) _hintTargeter->UnregisterHintable(Ref<IHintableTarget>(&trashHint));
    _registeredTrashHints.erase(found);
    return true;
}

void ActorTrashInterruptModule::OnTrashDisposed(TrashHintableTarget& trashHint) { Forget(trashHint); }

void ActorTrashInterruptModule::OnTrashConsumed(TrashHintableTarget& trashHint) {
    Forget(trashHint);
    // Raised for consumed pieces only; one put in the bin goes through OnTrashDisposed and is
    // forgotten without this event.
    OnRegisteredTrashConsumed();
}

void ActorTrashInterruptModule::UnregisterAllTrashHints() {
    for (auto trash = _registeredTrashHints.rbegin(); trash != _registeredTrashHints.rend(); ++trash) {
        // Empty references are skipped here and go with the clear below. The loop itself erases
        // nothing, so its iterators stay valid.
        if (!*trash) continue;
        (*trash)->OnConsumed.Remove(this, &Self::OnTrashConsumed);
        if (_hintTargeter) _hintTargeter->UnregisterHintable(Ref<IHintableTarget>(trash->Get()));
    }
    _registeredTrashHints.clear();
}

}  // namespace fernwick
