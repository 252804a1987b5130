#pragma once

#include "engine/animation/HumanBone.h"
#include "engine/animation/ik/BodyIK.h"
#include "engine/animation/playback/Playback.h"
#include "engine/scene/Component.h"

namespace engine {

class AheadMixes;
class Renderer;

enum class AnimatorUpdateMode {
    Normal,    ///< Each frame, on game time.
    Physics,   ///< Before each physics step.
    Unscaled,  ///< Each frame, even while the game is paused.
};

enum class AnimatorCullingMode {
    AlwaysAnimate,
    CullCompletely,  ///< Time stands still for it while none of the renderers at or below its object is in view.
};

/// Plays a controller on its object and those below it, which clips find by name. An update raises `OnRootMotion`,
/// writes the pose, raises `OnIK` and bends the pose to the goals, and then fires the clips' events. While disabled it
/// keeps its state and leaves the objects alone. Everything here may be used before it wakes.
class Animator final : public Component {
public:
    static constexpr int AnyLayer = -1;

    static void Describe(Schema<Animator>& schema);

    /// Raised by every update in which time passes, also if the clips stay in place. A listener takes the root motion
    /// over: the animator then moves nothing itself.
    Event<> OnRootMotion;
    /// Raised for each layer that has an IK pass. The bones show the animated pose; set goals in `IK()`.
    Event<int> OnIK;
    /// Raised for each event of a clip. The method that it names is also called, on each component of this object
    /// whose `Describe` offers one.
    Event<const AnimationEvent&> OnClipEvent;

    const Asset<AnimatorController>& Controller() const { return _controller; }
    /// Starts afresh, without overrides, taking the objects as they are now for the rest pose.
    void SetController(Asset<AnimatorController> controller);

    /// Swaps the clip in a slot without restarting anything. Null brings back the controller's own.
    void SetOverride(std::string_view slot, const Asset<AnimationClip>& clip);
    /// What plays in a slot, override or not.
    Asset<AnimationClip> ClipIn(std::string_view slot);

    float GetFloat(AnimatorId parameter);
    int GetInteger(AnimatorId parameter) { return RoundToInt(GetFloat(parameter)); }
    bool GetBool(AnimatorId parameter) { return GetFloat(parameter) != 0; }
    void SetFloat(AnimatorId parameter, float value);
    void SetInteger(AnimatorId parameter, int value) { SetFloat(parameter, float(value)); }
    void SetBool(AnimatorId parameter, bool value) { SetFloat(parameter, value); }
    /// It stays set until a transition uses it up.
    void SetTrigger(AnimatorId parameter) { SetBool(parameter, true); }
    void ResetTrigger(AnimatorId parameter) { SetBool(parameter, false); }

    /// The state is current at once, and shows with the next update.
    void Play(AnimatorId state, int layer = AnyLayer, float normalizedTime = 0);
    /// The state that was current stays so until the fade is over.
    void CrossFadeInFixedTime(AnimatorId state, float seconds, int layer = AnyLayer, float normalizedTime = 0);

    int LayerCount() const { return _controller ? int(_controller->layers.size()) : 0; }
    /// These five throw for a layer that is not there.
    AnimatorStateInfo CurrentState(int layer = 0);
    /// Where a fade is going; else the current state.
    AnimatorStateInfo NextState(int layer = 0);
    bool IsInTransition(int layer = 0);
    float LayerWeight(int layer);
    /// That of layer 0 has no effect.
    void SetLayerWeight(int layer, float weight);

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    AnimatorUpdateMode UpdateMode() const { return _updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { _updateMode = mode; }
    /// Takes note of the renderers that are there now.
    void SetCullingMode(AnimatorCullingMode mode);
    bool IsCulled() const;
    void SetApplyRootMotion(bool apply) { _applyRootMotion = apply; }
    /// Whether unknown states, parameters, slots and objects are worth a warning.
    void SetLogWarnings(bool log) { _logWarnings = log; }

    /// The root motion of the latest update, in the world, and where it would take the object.
    Vec3 DeltaPosition() const { return _deltaPosition; }
    Quat DeltaRotation() const { return _deltaRotation; }
    Pose RootPose() const { return {Owner().Position() + _deltaPosition, Owner().Rotation() * _deltaRotation}; }

    Ref<SceneObject> Bone(HumanBone bone);
    BodyIK& IK() { return _ik; }

    /// Runs one update by hand, enabled or not. With 0 it only shows the present state.
    void Advance(float seconds);
    /// Binds the clips as the first update would, for one that is not updated yet, such as one out of view: a guest
    /// first seen later in the evening then takes no new memory.
    void BindClips();
    /// Puts the pose that the next update would mix, if it poses, in the round for a worker to mix, and for that update
    /// to take unless something changes the animator first.
    void MixAhead(float seconds, AheadMixes& mixes);

    /// Poses the bones in only one update of every `updates`, for a body that is far or out of sight; the updates
    /// between keep the clocks, the root motion and the events going and leave the bones as they are. Animators
    /// with the same interval take their turns on different updates. A shorter interval poses the next update.
    void SetPoseInterval(int updates);
    int PoseInterval() const { return _poseInterval; }
    /// The next update poses the bones, whatever the interval.
    void PoseNextUpdate() { _poseDue = true; }
    /// Whether the latest update posed the bones.
    bool PosedLastUpdate() const { return _posedLastUpdate; }

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Null without a controller.
    Playback* Started();
    Playback& Playing();
    float* FindParameter(AnimatorId parameter);
    void MoveRoot(const RootMotion& motion);
    /// Whether update number `update` poses the bones.
    bool IsPoseTurn(uint32_t update, float seconds) const;
    void RunIKPasses(const AnimatorController& controller);
    void Fire(const AnimationEvent& event);
    void WarnOfUnknown(std::string_view kind, std::string_view name) const;

    Asset<AnimatorController> _controller;
    std::map<std::string, Asset<AnimationClip>> _overrides;       ///< Clips to start with in place of these slots'.
    AnimatorUpdateMode _updateMode = AnimatorUpdateMode::Normal;  ///< Which clock it follows.
    float _speed = 1;                                             ///< Multiplies the pace of every layer.
    bool _applyRootMotion = false;  ///< Moves the object by the clips' root motion, unless someone listens for that.

    bool _logWarnings = true;
    std::shared_ptr<Playback> _playback;  ///< Shared with the update under way, whose listeners may replace it.
    std::vector<Ref<SceneObject>> _bones;
    std::vector<Ref<Renderer>> _cullingRenderers;
    BodyIK _ik;
    Vec3 _deltaPosition;
    Quat _deltaRotation;
    int _poseInterval = 1;
    uint32_t _poseSpread = 0;  ///< Which update of the interval it poses on.
    uint32_t _updates = 0;
    bool _poseDue = false;
    bool _posedLastUpdate = true;
    std::vector<Playback::FiredEvent> _spareEvents;  ///< Kept between updates, so that firing one needs no new memory.
};

}  // namespace engine
