/*
 * Answers a yes-or-no question from three positions: the camera, the start point and the actor's
 * animator root. The camera is looked up once at initialisation and the start point is read a
 * moment later by a routine. CanDoRespawn changes nothing, and without a camera it refuses.
 */
#include "game/actors/registry/CheckRespawnAccessabilityModule.h"

#include "engine/render/pipeline/Camera.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"

namespace fernwick {

void CheckRespawnAccessabilityModule::Describe(Schema<CheckRespawnAccessabilityModule>& schema) {
    schema.Extends<ActorModule>().Field("detectionRadiusSqr", &CheckRespawnAccessabilityModule::_detectionRadiusSqr);
}

void CheckRespawnAccessabilityModule::Inject(Container& services) { services.Fill(_actor, _animatorModule); }

void CheckRespawnAccessabilityModule::InitializeModule() {
    if (const Ref<Camera> camera = Camera::Main()) _mainCameraTransform = camera->Owner();
    StartRoutine(TakeStartPointRoutine());
}

// The states set the start point as they are initialised, which may come after this module.
Routine CheckRespawnAccessabilityModule::TakeStartPointRoutine() {
    co_await Seconds(0.1f);
    _startPointTransform = _actor->GetTemp<Ref<SceneObject>>(ActorTempValues::StartPoint);
}

bool CheckRespawnAccessabilityModule::CanDoRespawn(bool checkDotWithStartPosition) const {
    if (!_mainCameraTransform) return false;
    const SceneObject& camera = *_mainCameraTransform;
    bool unseen = true;
    if (checkDotWithStartPosition) {
        if (!_startPointTransform) return false;
        const Vec3 toStart = _startPointTransform->Position() - camera.Position();
        // Negative means more than 90 degrees off the camera's forward on the floor plane; exactly
        // sideways, at 0, still counts as seen.
        unseen = Dot(Normalized(Flat(camera.Forward())), Normalized(Flat(toStart))) < 0;
    }
    const Vec3 offset = _animatorModule->Root().Position() - camera.Position();
    // Height is ignored: with 4, an actor 1.5 m away gives 2.25 and is refused, one at 2.5 m gives
    // 6.25.
    return unseen && LengthSquared(Flat(offset)) > _detectionRadiusSqr;
}

}  // namespace fernwick
