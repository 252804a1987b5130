#pragma once

#include "engine/base/Random.h"
#include "engine/render/pipeline/Camera.h"
#include "game/core/Game.h"
#include "game/core/update/UpdateHandle.h"

namespace fernwick {

class Actor;
class ActorPooling;
class ActorPoolingItem;
class ActorsContainer;

class PersistentUpdateService;
class StateMachineModule;

/// Every so often, one guest who is looking at the player from close by, and is clearly in the player's view,
/// passes a remark on the player: of those that can, the one nearest the middle of the view.
class ActorCommentaryDirector final : public Component {
public:
    static void Describe(Schema<ActorCommentaryDirector>& schema);

    /// Game time at which the next remark is due.
    float NextFireTime() const { return _nextFireTime; }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Tick(float dt);
    void EvaluateCandidate(Actor& actor);
    void OnScanPoolingActor(ActorPoolingItem& item);
    bool TryResolveMainCamera();

    Vec2 _commentaryInterval{6, 20};    ///< Seconds from one remark to the next, drawn anew each time.
    float _retryCadence = 0.5f;         ///< Seconds to the next look when nobody could.
    float _minViewDot = 0.7f;           ///< Of the camera's forward and the way to the guest.
    float _minActorFacingDot = 0.5f;    ///< Of the guest's forward and the way to the camera.
    float _maxCommentaryDistance = 10;  ///< Metres from the camera.

    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<ActorPooling> _actorPooling;
    Ref<ActorsContainer> _actorsContainer;

    /// Its own, so that choosing when to comment leaves the rest of the evening's chances as they were.
    RandomGenerator _random{0x5eed};
    float _nextFireTime = 0;
    UpdateHandle _updateHandle{this};
    bool _isUpdateRegistered = false;
    Ref<Camera> _mainCamera;
    Ref<SceneObject> _mainCameraTransform;
    Ref<Actor> _bestActor;
    Ref<StateMachineModule> _bestStateMachine;
    float _bestViewDot = 0;
    float _maxCommentaryDistanceSqr = 0;
    std::function<void(ActorPoolingItem&)> _scanPoolingActor;
};

}  // namespace fernwick
