#pragma once

#include "game/core/Game.h"
#include "game/core/enums/TypeKeys.h"
#include "game/core/update/UpdateHandle.h"

namespace fernwick {

class DistanceCheckAgent;
class DistanceCheckArea;
class DistanceCheckSystem;
class PersistentUpdateService;

/// The shark's two eyes: each turns towards a target, within limits about its rest pose, easing there after the
/// animation of every frame, and only while the player is near enough to see it. The target is the player's camera
/// unless the shark has something better to look at.
class SharkEyesModule final : public Component {
public:
    static void Describe(Schema<SharkEyesModule>& schema);

    Ref<SceneObject> Target() const { return _target; }
    void SetTarget(Ref<SceneObject> target) { _target = target; }
    Vec3 TargetLocalOffset() const { return _targetLocalOffset; }
    void SetTargetLocalOffset(Vec3 offset) { _targetLocalOffset = offset; }
    void SetTarget(Ref<SceneObject> target, Vec3 localOffset) {
        _target = target;
        _targetLocalOffset = localOffset;
    }
    /// Back to the player's camera, where there is one; the offset is cleared in any case.
    void ResetToDefault();

    void RegisterLateUpdate();
    void RemoveLateUpdate();
    bool IsLateUpdateRegistered() const { return _isUpdateRegistered; }

    void LateTick(float delta);
    void UpdateEye(SceneObject& eye, float delta);
    /// Every angle into -180..180.
    static Vec3 NormalizeEuler(Vec3 euler);

    Ref<SceneObject> LeftEye() const { return _leftEye; }
    Ref<SceneObject> RightEye() const { return _rightEye; }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void CacheEyeRotation(SceneObject& eye);
    void CacheEyeRestRotation(SceneObject& eye);
    void OnPlayerEntered(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void OnPlayerLeft(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void Unsubscribe();

    Ref<SceneObject> _leftEye;
    Ref<SceneObject> _rightEye;
    float _lerpSpeed = 5;  ///< Per second.
    Vec3 _rotationMin;     ///< Degrees per axis from the rest pose; both zero keep the eyes still.
    Vec3 _rotationMax;
    Ref<DistanceCheckArea> _checkArea;
    CheckAgentType _playerAgentType;

    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<DistanceCheckSystem> _distanceCheckSystem;
    Ref<SceneObject> _target;
    Vec3 _targetLocalOffset;
    /// The world rotation each eye was last given, and its rest pose as local Euler angles.
    std::vector<std::pair<const SceneObject*, Quat>> _rotations;
    std::vector<std::pair<const SceneObject*, Vec3>> _restLocalRotations;
    UpdateHandle _updateHandle{this};
    bool _isUpdateRegistered = false;
    bool _isSubscribed = false;
};

}  // namespace fernwick
