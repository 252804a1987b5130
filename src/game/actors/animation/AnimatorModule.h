#pragma once

#include "game/actors/animation/AnimatorLayerTemp.h"
#include "game/actors/framework/ActorModule.h"
#include "game/core/update/UpdateHandle.h"

namespace engine {
class Animator;
struct AnimationEvent;
}  // namespace engine

namespace fernwick {

class GamePauseService;
class IDistanceBand;
class PersistentUpdateService;

/// How the rest of the game animates an actor. It knows the controller's layers and states by hash, so that a state's
/// layer, length and looping are known without asking the animator; cross-fades without restarting what already
/// plays; glides layer weights; relays the animator's root motion, IK passes and named events; and switches the
/// animator off while the game is paused.
///
/// A layer or a state that is not listed falls back on layer 0. Layers are listed in the animator's order, each
/// with its index as id. Left empty, the table is read from the animator's controller.
class AnimatorModule final : public ActorModule {
public:
    static void Describe(Schema<AnimatorModule>& schema);

    /// The layer's IK pass: set goals now.
    Event<int> OnAnimatorIKAction;
    /// A clip's "OnAnimationEvent", with its text.
    Event<const std::string&> OnAnimationEventAction;
    /// The root motion of an update, which the listener applies itself.
    Event<> OnAnimatorMoveAction;
    Event<bool> OnAnimatorEnabledChanged;

    void InitializeModule() override {}

    /// Does nothing when the layer plays the state already, unless `canReplaySelf`. Layer -1 is the state's own.
    void CrossFadeInFixedTime(int stateHash, float crossfadeDuration, bool canReplaySelf = false, int layerID = -1);
    void Play(int stateHash, bool canReplaySelf = false, int layerID = -1);
    /// The state's length less the fade, which may be negative; 0 for a state that is not listed.
    float GetStateDuration(int stateHash, float crossfade = 0, int layerID = -1) const;
    bool IsStateLooping(int stateHash, int layerID = -1) const;
    int GetLayerByState(int stateHash) const;
    /// Of the state that plays, not of one that a fade is going to.
    bool IsLayerState(int layerID, int stateHash) const;
    bool IsLayerState(int layerID, std::span<const int> stateHashes) const;
    bool IsState(int stateHash) const { return IsLayerState(GetLayerByState(stateHash), stateHash); }
    bool IsState(std::span<const int> stateHashes) const;
    /// Until the layer plays one of the states, and then none of them.
    Routine WaitUntilLayerState(int layerID, std::vector<int> stateHashes);
    /// The same for each state in turn, each on its own layer.
    Routine WaitUntilState(std::vector<int> stateHashes);

    /// Glides to the weight; the layer is the one at that place in the table.
    void SetLayerWeight(int layerID, float value);
    void SetLayerWeightImmediate(int layerID, float value);
    float GetCurrentLayerWeight(int layerID) const;

    void SetValue(int hash, bool value);
    void SetValue(int hash, float value);
    void SetValue(int hash, int value);

    void SetAnimatorEnabled(bool enabled);
    bool IsAnimatorEnabled() const;
    Ref<engine::Animator> Animator() const { return _animator; }
    /// Whether the animator poses the body in the physics steps rather than once a frame, so that whoever corrects
    /// the pose must follow it there.
    bool AnimatesInPhysics() const;
    /// The body's position and facing, for states and locomotion.
    SceneObject& Root() const;
    float LayerWeightLerpSpeed() const { return _layerWeightLerpSpeed; }

    int CurrentAnimatorLOD() const { return _currentAnimatorLOD; }
    float CurrentUpdateInterval() const;
    /// Takes effect when the module is next enabled.
    void ToggleUseAnimatorLOD(bool enable) { _useAnimatorLOD = enable; }
    /// Runs a far actor's animator only now and then, at a faster pace to keep up.
    void ProcessLOD(float delta);

    void OnAnimationEvent(const std::string& eventName) { OnAnimationEventAction(eventName); }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void BuildTables();
    void GlideLayerWeights(float delta);
    void OnPauseChanged();
    void RelayClipEvent(const AnimationEvent& event);
    Routine ResetSpeedNextFrame();
    const AnimatorLayerTemp* FindLayer(int layerID) const;
    AnimatorLayerTemp& LayerWithId(int layerID);
    const AnimatorStateTemp* FindState(int stateHash, int layerID) const;
    int ResolveLayer(int stateHash, int layerID) const { return layerID == -1 ? GetLayerByState(stateHash) : layerID; }

    Ref<engine::Animator> _animator;
    float _layerWeightLerpSpeed = 2;  ///< Share of the remaining gap that a layer's weight closes per second.
    std::vector<AnimatorLayerTemp> _layers;
    bool _useAnimatorLOD = true;                    ///< Whether a far actor's animator may skip frames.
    std::vector<Ref<Component>> _linkedBehaviours;  ///< Switched on and off with this module.
    std::vector<float> _animatorUpdateLODS;  ///< Seconds between updates in each distance band; 0 is every frame.

    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<GamePauseService> _gamePauseService;
    Ref<IDistanceBand> _distanceBand;  ///< An actor without one is always near.

    std::unordered_map<int, AnimatorLayerTemp*> _layersDictionary;
    mutable Ref<SceneObject> _root;
    UpdateHandle _updateHandle{this};
    RoutineHandle _resetSpeed;
    float _timer = 0;
    int _currentAnimatorLOD = 0;
    bool _animatorWasOff = false;
    bool _resetAnimatorSpeed = false;
    bool _isLayersDirty = false;
};

}  // namespace fernwick
