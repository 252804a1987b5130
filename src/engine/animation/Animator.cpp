/*
 * Drives a `Playback`, which is made on first need and holds the layers, parameters and objects,
 * while the animator itself keeps the settings, the update count and the root motion. An update
 * advances the playback, moves the root or tells its listeners, writes the bones and applies IK if
 * it is a pose turn, and fires the clip events last. Listeners run in the midst of this and may
 * disable the animator, swap its controller or update it again, so the update holds its own
 * reference to the playback and its own event list.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/playback/Playback.h"
#include "engine/base/Hash.h"
#include "engine/render/renderers/Renderer.h"

namespace engine {

void Animator::Describe(Schema<Animator>& schema) {
    schema.Field("controller", &Animator::_controller)
        .Field("overrides", &Animator::_overrides)
        .Field("updateMode", &Animator::_updateMode)
        .Field("speed", &Animator::_speed)
        .Field("applyRootMotion", &Animator::_applyRootMotion);
}

void Animator::Awake() {
    // By where it stands in the scene rather than by when it was made, so that a prop added elsewhere leaves the
    // crowd's turns as they were.
    _poseSpread = MixBits(Crc32(Owner().Path()));
    Started();
}

void Animator::OnEnable() { GetSystem<AnimationSystem>().Add(*this); }

void Animator::OnDisable() { GetSystem<AnimationSystem>().Remove(*this); }

// Called by nearly everything here, so that the animator works before `Awake`. `_playback` is set
// before the overrides go in, because `SetOverride` calls back into this method and must find it
// there.
Playback* Animator::Started() {
    if (!_playback && _controller) {
        _playback = std::make_shared<Playback>(Owner(), _controller);
        for (const auto& [slot, clip] : _overrides) SetOverride(slot, clip);
    }
    return _playback.get();
}

Playback& Animator::Playing() {
    if (!Started()) throw std::logic_error(fmt::format("The animator of {} has no controller", Owner().Path()));
    return *_playback;
}

// Only drops the old state; the next call that needs a playback builds it. The bones go too, since
// they were looked up among the old playback's objects. An update under way finishes on the
// playback it holds.
void Animator::SetController(Asset<AnimatorController> controller) {
    _controller = std::move(controller);
    _overrides.clear();
    _playback.reset();
    _bones.clear();
}

void Animator::SetOverride(std::string_view slot, const Asset<AnimationClip>& clip) {
    if (!Started() || !_playback->Override(slot, clip)) WarnOfUnknown("slot", slot);
}

Asset<AnimationClip> Animator::ClipIn(std::string_view slot) { return Started() ? _playback->ClipIn(slot) : nullptr; }

// The pointer leads into the playback's own parameters, so use it at once and don't keep it: a new
// controller drops that playback.
float* Animator::FindParameter(AnimatorId parameter) {
    const int index = Started() ? _controller->FindParameter(parameter) : Motion::None;
    if (index != Motion::None) return &_playback->Parameters()[index];
    WarnOfUnknown("parameter", std::to_string(parameter.hash));
    return nullptr;
}

float Animator::GetFloat(AnimatorId parameter) {
    const float* value = FindParameter(parameter);
    return value ? *value : 0;
}

void Animator::SetFloat(AnimatorId parameter, float value) {
    // One NaN in a state's clock would stay there for good.
    if (float* stored = FindParameter(parameter); stored && IsFinite(value)) *stored = value;
}

void Animator::Play(AnimatorId state, int layer, float normalizedTime) {
    CrossFadeInFixedTime(state, 0, layer, normalizedTime);
}

// With `AnyLayer` the lowest layer that has the state takes it and the others are left alone.
// Without a controller there are no layers, so the call ends in the warning.
void Animator::CrossFadeInFixedTime(AnimatorId state, float seconds, int layer, float normalizedTime) {
    for (int index = 0; index < LayerCount(); ++index) {
        if (layer != AnyLayer && layer != index) continue;
        if (const AnimatorState* found = _controller->layers[index].FindState(state)) {
            return Playing().Layers()[index].player.Start(*found, seconds, normalizedTime);
        }
    }
    WarnOfUnknown("state", std::to_string(state.hash));
}

AnimatorStateInfo Animator::CurrentState(int layer) { return Playing().Layers().at(layer).player.Current(); }

AnimatorStateInfo Animator::NextState(int layer) { return Playing().Layers().at(layer).player.Destination(); }

bool Animator::IsInTransition(int layer) { return Playing().Layers().at(layer).player.IsInTransition(); }

float Animator::LayerWeight(int layer) { return Playing().Layers().at(layer).weight; }

void Animator::SetLayerWeight(int layer, float weight) { Playing().Layers().at(layer).weight = Clamp01(weight); }

Ref<SceneObject> Animator::Bone(HumanBone bone) {
    // Filled for all bones at once, in the order of the enum, which is what lets the bone's value
    // serve as the index below. A bone that isn't found keeps its place in the list.
    if (_bones.empty()) {
        for (const EnumEntry& entry : EnumEntries<HumanBone>()) {
            _bones.push_back(Started() ? _playback->Objects().Find(entry.name)
                                       : Owner().Find(std::string("**/").append(entry.name)));
        }
    }
    return _bones[static_cast<int>(bone)];
}

void Animator::SetCullingMode(AnimatorCullingMode mode) {
    _cullingRenderers.clear();
    if (mode == AnimatorCullingMode::CullCompletely)
        _cullingRenderers = GetComponentsInChildren<Renderer>(Inactive::Include);
}

// An empty list means not culled, which covers both `AlwaysAnimate` and an object that had no
// renderers when the mode was set.
bool Animator::IsCulled() const {
    return !_cullingRenderers.empty() && std::ranges::none_of(_cullingRenderers, [](const Renderer* renderer) {
        return renderer && renderer->IsVisible();
    });
}

void Animator::SetPoseInterval(int updates) {
    updates = Max(updates, 1);
    // Going from 8 to 2 poses on the next update instead of waiting for a turn; going from 2 to 8
    // forces nothing.
    if (updates < _poseInterval) _poseDue = true;
    _poseInterval = updates;
}

void Animator::Advance(float seconds) {
    if (!Started()) return;
    const std::shared_ptr<Playback> playback = _playback;
    const bool wasEnabled = IsEnabled();
    // Counts the update before asking. `MixAhead` asks for `_updates + 1` without counting, so
    // both must reach the same answer for the mixed pose to be of use.
    const bool pose = IsPoseTurn(++_updates, seconds);
    _poseDue = false;
    _posedLastUpdate = pose;

    // Events may run another update of this animator, which brings its own list.
    std::vector<Playback::FiredEvent> events = std::move(_spareEvents);
    events.clear();
    playback->warnOfLooseTracks = _logWarnings;
    const RootMotion motion = playback->Advance(seconds * _speed, events, pose);
    _deltaPosition = Owner().TransformVector(motion.position);
    _deltaRotation = AngleAxis(motion.yaw, Vector::Up);
    if (seconds > 0) MoveRoot(motion);

    // Whoever has just switched the animator off, such as a ragdoll, now owns the bones.
    if (pose && (IsEnabled() || !wasEnabled)) {
        // An animator that was already disabled when updated by hand still gets here; one switched
        // off during this update does not.
        playback->Objects().Write();
        RunIKPasses(playback->Controller());
    }
    for (const Playback::FiredEvent& fired : events) Fire(*fired.event);
    // An update nested in an event may have left a list of its own here, so the roomier of the two
    // is kept.
    if (_spareEvents.capacity() < events.capacity()) _spareEvents = std::move(events);
}

void Animator::BindClips() {
    Playback* playback = Started();
    if (!playback || playback->IsBound()) return;
    playback->warnOfLooseTracks = _logWarnings;
    playback->Bind(_spareEvents);
}

void Animator::MixAhead(float seconds, AheadMixes& mixes) {
    if (_playback && IsPoseTurn(_updates + 1, seconds)) _playback->MixAhead(seconds * _speed, mixes);
}

bool Animator::IsPoseTurn(uint32_t update, float seconds) const {
    // Spread over the interval, so that a crowd does not pose all on one update.
    const auto interval = static_cast<uint32_t>(_poseInterval);
    // With an interval of 4 and a spread of 10 the offset is 2, so updates 2, 6 and 10 pose. An
    // update of zero seconds always poses, as it exists to show the present state.
    const uint32_t turn = update + _poseSpread % interval;
    return _poseDue || seconds <= 0 || turn % interval == 0;
}

void Animator::MoveRoot(const RootMotion& motion) {
    if (OnRootMotion.HasListeners()) {
        OnRootMotion();
    } else if (_applyRootMotion && (motion.yaw != 0 || motion.position != Vector::Zero)) {
        Owner().SetWorldPose(RootPose());
    }
}

void Animator::RunIKPasses(const AnimatorController& controller) {
    for (int layer = 0; layer < std::ssize(controller.layers); ++layer) {
        if (controller.layers[layer].ikPass) OnIK(layer);
    }
    // The goals are taken out before they are applied, so they hold for one posed update and must
    // be set again for the next. Goals set between poses wait for the next one.
    std::exchange(_ik, {}).Apply(*this);
}

void Animator::Fire(const AnimationEvent& event) {
    OnClipEvent(event);
    // By place, not over a copy of the list: nothing is freed before the frame ends, and one added is not asked.
    const size_t count = Owner().Components().size();
    // Bounded by the old count, to pass over components that a handler adds, and by the present
    // one, in case the list has shrunk.
    for (size_t i = 0; i < count && i < Owner().Components().size(); ++i) {
        const Ref<Component> component = Owner().Components()[i];
        const MethodInfo* method =
            component && component->Type() ? component->Type()->FindMethod(event.function) : nullptr;
        if (!method) continue;
        if (method->parameter && event.argument.IsNull()) {
            Log::Error("The event {} of {} needs an argument", event.function, Owner().Path());
            continue;
        }
        Guarded("Animation event", [&] { method->invoke(*component, event.argument); });
    }
}

void Animator::WarnOfUnknown(std::string_view kind, std::string_view name) const {
    if (_logWarnings) Log::Warning("The animator on {} has no {} {}", Owner().Path(), kind, name);
}

}  // namespace engine
