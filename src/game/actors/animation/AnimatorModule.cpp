/*
 * Keeps a table of the animator's layers and states beside the animator and answers the game's
 * questions about layers, lengths and looping from it. Awake fills the table and hooks up the
 * animator's events; the per-frame glide, the pause listener and the linked components are
 * attached in OnEnable and let go in OnDisable. Requests to play or fade go through ResolveLayer
 * to the animator, while weight changes are only noted as targets and carried out by
 * GlideLayerWeights. Pausing and ProcessLOD both switch the animator through SetAnimatorEnabled,
 * so listeners hear of either.
 */
#include "game/actors/animation/AnimatorModule.h"

#include "engine/animation/Animator.h"
#include "game/actors/animation/IDistanceBand.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/player/pause/GamePauseService.h"

namespace fernwick {

// The method is listed under the same name that RelayClipEvent compares with, so a clip's event
// keeps one name whether the animator sits on this object or on another. Change the two together.
void AnimatorModule::Describe(Schema<AnimatorModule>& schema) {
    schema.Extends<ActorModule>()
        .Required("animator", &AnimatorModule::_animator)
        .Field("layerWeightLerpSpeed", &AnimatorModule::_layerWeightLerpSpeed)
        .Field("layers", &AnimatorModule::_layers)
        .Field("useAnimatorLOD", &AnimatorModule::_useAnimatorLOD)
        .Field("linkedBehaviours", &AnimatorModule::_linkedBehaviours)
        .Field("animatorUpdateLODS", &AnimatorModule::_animatorUpdateLODS)
        .Method("OnAnimationEvent", &AnimatorModule::OnAnimationEvent);
}

void AnimatorModule::Inject(Container& services) {
    services.Fill(_persistentUpdateService, _gamePauseService);
    _distanceBand = services.TryResolve<IDistanceBand>();
}

void AnimatorModule::Awake() {
    _animator->SetLogWarnings(false);
    BuildTables();
    // Both hooks only pass the call on to this module's own events, so listeners can subscribe
    // here without holding the animator.
    _animator->OnRootMotion.Add(this, [this] { OnAnimatorMoveAction(); });
    _animator->OnIK.Add(this, [this](int layer) { OnAnimatorIKAction(layer); });
    // Beside the animator, the clip calls the method by itself.
    if (&_animator->Owner() != &Owner()) _animator->OnClipEvent.Add(this, &AnimatorModule::RelayClipEvent);
}

void AnimatorModule::BuildTables() {
    // Layers listed in the settings win: the controller is read only when the list is empty, and
    // without a controller the table simply stays empty.
    if (_layers.empty() && _animator->Controller()) {
        const std::vector<AnimatorLayer>& layers = _animator->Controller()->layers;
        for (int index = 0; index < std::ssize(layers); ++index) {
            AnimatorLayerTemp& layer = _layers.emplace_back(AnimatorLayerTemp{.Name = layers[index].name, .ID = index});
            for (const AnimatorState& state : layers[index].states) {
                AnimatorStateTemp& entry = layer.States.emplace_back(state.name, state.length, state.loop);
                entry.Hash = state.hash;
            }
        }
    }
    // The dictionary keeps pointers into the vector, so it is filled only once the vector has
    // stopped growing. Adding or removing a layer later would leave those pointers dangling.
    for (AnimatorLayerTemp& layer : _layers) {
        if (!_layersDictionary.emplace(layer.ID, &layer).second) {
            throw std::logic_error(fmt::format("{} lists the layer {} twice", Owner().Path(), layer.ID));
        }
        for (const AnimatorStateTemp& state : layer.States) {
            // A hash must be unique within its layer. The same hash may stand in two layers, and
            // GetLayerByState then picks the earlier one.
            if (!layer.StatesDictionary.emplace(state.Hash, state).second) {
                throw std::logic_error(fmt::format("{} lists the state {} twice", Owner().Path(), state.Name));
            }
        }
        // Both weights start from what the animator has now, so the first glide begins there
        // without a jump. An id beyond the animator's layers starts at 0: with two layers, id 1 is
        // read and id 2 is not.
        layer.WeightLerp = layer.WeightTarget =
            _animator->LayerCount() > layer.ID ? _animator->LayerWeight(layer.ID) : 0;
    }
}

void AnimatorModule::OnEnable() {
    ListenWhileEnabled(_gamePauseService, &GamePauseService::TimeScaleChanged, &AnimatorModule::OnPauseChanged);
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &AnimatorModule::GlideLayerWeights},
                                             _updateHandle, true);
    for (const Ref<Component>& behaviour : _linkedBehaviours) {
        if (behaviour) behaviour->SetEnabled(true);
    }
    if (_useAnimatorLOD) RestartRoutine(_resetSpeed, ResetSpeedNextFrame());
}

// Undoes OnEnable. The dirty flag is left as it is, so a glide cut short here goes on once the
// module is enabled again.
void AnimatorModule::OnDisable() {
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
    for (const Ref<Component>& behaviour : _linkedBehaviours) {
        if (behaviour) behaviour->SetEnabled(false);
    }
    _resetSpeed.Stop();
}

// Each change of the time scale lands here, not just a pause, so the pause is asked for afresh: a
// change that leaves the game running switches the animator on.
void AnimatorModule::OnPauseChanged() { SetAnimatorEnabled(!_gamePauseService->IsPaused()); }

// Events with another name, or whose argument is not a string, are dropped without a word.
void AnimatorModule::RelayClipEvent(const AnimationEvent& event) {
    if (event.function == "OnAnimationEvent" && event.argument.IsString()) OnAnimationEvent(event.argument.String());
}

void AnimatorModule::CrossFadeInFixedTime(int stateHash, float crossfadeDuration, bool canReplaySelf, int layerID) {
    const int layer = ResolveLayer(stateHash, layerID);
    // Compares with the state that plays now, on the resolved layer. Passing canReplaySelf skips
    // the test and starts the state over.
    if (!canReplaySelf && IsLayerState(layer, stateHash)) return;
    _animator->CrossFadeInFixedTime(stateHash, crossfadeDuration, layer, 0);
}

void AnimatorModule::Play(int stateHash, bool canReplaySelf, int layerID) {
    const int layer = ResolveLayer(stateHash, layerID);
    if (!canReplaySelf && IsLayerState(layer, stateHash)) return;
    _animator->Play(stateHash, layer, 0);
}

// A listed state of 2 seconds with a fade of 0.25 gives 1.75. The layer matters too: a state
// looked up on a layer that doesn't list it counts as not listed.
float AnimatorModule::GetStateDuration(int stateHash, float crossfade, int layerID) const {
    const AnimatorStateTemp* state = FindState(stateHash, ResolveLayer(stateHash, layerID));
    return state ? state->Duration - crossfade : 0;
}

bool AnimatorModule::IsStateLooping(int stateHash, int layerID) const {
    const AnimatorStateTemp* state = FindState(stateHash, ResolveLayer(stateHash, layerID));
    return state && state->IsLooping;
}

// Searches in table order, so the first layer that lists the state wins. The 0 at the end cannot
// be told from a state really found on layer 0.
int AnimatorModule::GetLayerByState(int stateHash) const {
    for (const AnimatorLayerTemp& layer : _layers) {
        if (layer.StatesDictionary.contains(stateHash)) return layer.ID;
    }
    return 0;
}

bool AnimatorModule::IsLayerState(int layerID, int stateHash) const {
    return _animator->CurrentState(layerID).hash == stateHash;
}

// Reads the playing state once and looks for it in the list; an empty list gives false.
bool AnimatorModule::IsLayerState(int layerID, std::span<const int> stateHashes) const {
    const int playing = _animator->CurrentState(layerID).hash;
    return std::ranges::count(stateHashes, playing) > 0;
}

// Unlike the check on a single layer, this looks each state up on its own layer, so the states may
// be spread over several.
bool AnimatorModule::IsState(std::span<const int> stateHashes) const {
    return std::ranges::any_of(stateHashes, [this](int hash) { return IsState(hash); });
}

// The list is taken by value because the routine outlives the call and reads it again frame after
// frame. If none of the states ever plays, it waits until it is stopped.
Routine AnimatorModule::WaitUntilLayerState(int layerID, std::vector<int> stateHashes) {
    while (!IsLayerState(layerID, stateHashes)) co_await NextFrame();
    while (IsLayerState(layerID, stateHashes)) co_await NextFrame();
}

Routine AnimatorModule::WaitUntilState(std::vector<int> stateHashes) {
    for (const int hash : stateHashes) co_await WaitUntilLayerState(GetLayerByState(hash), stateHashes);
}

// Throws for a place outside the table. The weight itself moves later, in GlideLayerWeights.
void AnimatorModule::SetLayerWeight(int layerID, float value) {
    AnimatorLayerTemp& layer = _layers.at(layerID);
    const float previous = std::exchange(layer.WeightTarget, value);
    // Only ever raises the flag: a target that hasn't changed must not cancel a glide still under
    // way on another layer.
    if (!_isLayersDirty) _isLayersDirty = !Approximately(value, previous);
}

// Sets target and current weight alike, so a glide already running finds no gap on this layer and
// leaves it there.
void AnimatorModule::SetLayerWeightImmediate(int layerID, float value) {
    AnimatorLayerTemp& layer = LayerWithId(layerID);
    layer.WeightLerp = layer.WeightTarget = value;
    _animator->SetLayerWeight(layer.ID, value);
}

// Answers from the table, so during a glide this is the weight reached so far, not the target.
float AnimatorModule::GetCurrentLayerWeight(int layerID) const {
    const AnimatorLayerTemp* layer = FindLayer(layerID);
    if (!layer) throw std::out_of_range(fmt::format("{} has no layer {}", Owner().Path(), layerID));
    return layer->WeightLerp;
}

void AnimatorModule::GlideLayerWeights(float) {
    if (!_isLayersDirty) return;
    // The frame's own step on game time, so that the glide stands still while the game is paused.
    const float t = Clamp01(Time::DeltaTime() * _layerWeightLerpSpeed);
    bool settled = true;
    for (AnimatorLayerTemp& layer : _layers) {
        // Closes a share of the gap, not a fixed step. At speed 2 and a frame of 0.02 s, t is
        // 0.04: from 0 towards 1 the weight goes to 0.04, then to 0.0784. The clamp on t keeps a
        // long frame from overshooting.
        float weight = layer.WeightLerp + (layer.WeightTarget - layer.WeightLerp) * t;
        // Shares of a gap shrink without closing it, so a weight close enough is put on the
        // target; otherwise the glide would hardly ever settle.
        if (Approximately(weight, layer.WeightTarget)) weight = layer.WeightTarget;
        settled = settled && weight == layer.WeightTarget;
        layer.WeightLerp = weight;
        _animator->SetLayerWeight(layer.ID, weight);
    }
    _isLayersDirty = !settled;
}

void AnimatorModule::SetValue(int hash, bool value) { _animator->SetBool(hash, value); }
void AnimatorModule::SetValue(int hash, float value) { _animator->SetFloat(hash, value); }
void AnimatorModule::SetValue(int hash, int value) { _animator->SetInteger(hash, value); }

// Raises the event on every call, even when nothing changes, which is why ProcessLOD checks
// IsAnimatorEnabled before switching on.
void AnimatorModule::SetAnimatorEnabled(bool enabled) {
    _animator->SetEnabled(enabled);
    OnAnimatorEnabledChanged(enabled);
}

bool AnimatorModule::IsAnimatorEnabled() const { return _animator && _animator->IsEnabled(); }

SceneObject& AnimatorModule::Root() const {
    // Looked up on first use and kept, which is why the field is mutable in a const method.
    if (!_root) _root = _animator->Owner();
    return *_root;
}

// A band past the end of the list gives 0, which ProcessLOD takes as every frame: with {0, 0.1},
// band 1 waits 0.1 s and band 2 doesn't wait.
float AnimatorModule::CurrentUpdateInterval() const {
    return _currentAnimatorLOD < std::ssize(_animatorUpdateLODS) ? _animatorUpdateLODS[_currentAnimatorLOD] : 0;
}

void AnimatorModule::ProcessLOD(float delta) {
    const int band = _distanceBand ? _distanceBand->LODDistance() : 0;
    // A new band starts afresh: time saved up under the old interval is dropped, and the animator
    // runs at its normal pace.
    if (band != _currentAnimatorLOD) {
        _timer = 0;
        if (!IsAnimatorEnabled()) SetAnimatorEnabled(true);
        _animator->SetSpeed(1);
        _currentAnimatorLOD = band;
    }
    const float interval = CurrentUpdateInterval();
    if (band >= 1 && interval != 0) {
        _timer += delta;
        // Remembers that the animator is off already, so that it is switched off, and the event
        // raised, once per wait and not on each call.
        if (!_animatorWasOff) {
            SetAnimatorEnabled(false);
            _animatorWasOff = true;
        }
        if (_timer >= interval) {
            SetAnimatorEnabled(true);
            // The pace makes up for the time skipped. With an interval of 0.1 and a delta of 0.03,
            // the fourth call reaches 0.12 and plays at 4 times the speed. The cap of 5 means
            // longer gaps are made up only in part.
            _animator->SetSpeed(std::min(_timer / delta, 5.f));
            _timer = 0;
            _resetAnimatorSpeed = true;
            _animatorWasOff = false;
        }
        return;
    }
    if (!IsAnimatorEnabled()) SetAnimatorEnabled(true);
    _animator->SetSpeed(1);
}

// Waits for the flag that ProcessLOD raises after a catch-up. The extra frame leaves the animator
// time to make its fast update before the pace goes back to 1.
Routine AnimatorModule::ResetSpeedNextFrame() {
    for (;;) {
        co_await Until([this] { return _resetAnimatorSpeed; });
        co_await NextFrame();
        _animator->SetSpeed(1);
        _resetAnimatorSpeed = false;
    }
}

const AnimatorLayerTemp* AnimatorModule::FindLayer(int layerID) const {
    const auto found = _layersDictionary.find(layerID);
    return found != _layersDictionary.end() ? found->second : nullptr;
}

AnimatorLayerTemp& AnimatorModule::LayerWithId(int layerID) {
    // The cast is allowed because the dictionary holds pointers to non-const layers of this
    // module; only FindLayer adds the const.
    if (const AnimatorLayerTemp* layer = FindLayer(layerID)) return *const_cast<AnimatorLayerTemp*>(layer);
    throw std::out_of_range(fmt::format("{} has no layer {}", Owner().Path(), layerID));
}

// An unknown layer and an unknown state both give null, which the callers turn into 0 or false.
const AnimatorStateTemp* AnimatorModule::FindState(int stateHash, int layerID) const {
    const AnimatorLayerTemp* layer = FindLayer(layerID);
    if (!layer) return nullptr;
    const auto found = layer->StatesDictionary.find(stateHash);
    return found != layer->StatesDictionary.end() ? &found->second : nullptr;
}

bool AnimatorModule::AnimatesInPhysics() const {
    return _animator && _animator->UpdateMode() == AnimatorUpdateMode::Physics;
}

}  // namespace fernwick
