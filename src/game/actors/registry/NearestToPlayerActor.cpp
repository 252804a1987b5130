/*
 * Picks one actor by angle, not by distance, from the busy items of the pool. FixedUpdate counts
 * physics steps and starts a scan when the period is full; the scan filters each actor by zone,
 * cosine and reach and keeps the best so far. Without a camera at waking, no scan runs.
 */
#include "game/actors/registry/NearestToPlayerActor.h"

#include "engine/render/pipeline/Camera.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/framework/ActorBase.h"
#include "game/actors/registry/ActorPooling.h"
#include "game/actors/zones/IZones.h"

namespace fernwick {

void NearestToPlayerActor::Describe(Schema<NearestToPlayerActor>& schema) {
    schema.Field("calculationPeriod", &NearestToPlayerActor::_calculationPeriod)
        .Field("maxDistance", &NearestToPlayerActor::_maxDistance)
        .Field("minDot", &NearestToPlayerActor::_minDot);
}

void NearestToPlayerActor::Inject(Container& services) {
    services.Fill(_actorPooling);
    _zones = services.TryResolve<IZones>();
}

void NearestToPlayerActor::Awake() {
    if (const Ref<Camera> camera = Camera::Main()) _head = camera->Owner();
}

void NearestToPlayerActor::FixedUpdate() {
    // With a period of 3, two steps return and the third scans. Anything below 1 is taken as 1,
    // which also avoids a division by zero.
    if (++_step % std::max(_calculationPeriod, 1) != 0) return;
    _step = 0;
    if (_head) Scan();
}

void NearestToPlayerActor::Scan() {
    const Vec3 eye = _head->Position();
    const Vec3 forward = _head->Forward();
    float bestCosine = 0;
    _actorPooling->ForEachBusyActor([&](ActorPoolingItem& item) {
        const Ref<ActorBase> actor = item.ActorBase();
        const Ref<Actor> root = actor ? actor->ActorInstaller() : nullptr;
        if (!root) return;
        const Vec3 body = root->GetModule<AnimatorModule>()->Root().Position();
        // Only that actor drops out: the others of the scan still count.
        if (_zones && _zones->CheckZone(body, AnimalZones)) return;
        const Vec3 offset{body.x - eye.x, 0, body.z - eye.z};
        const float distance = Length(offset);
        // The offset is flat but forward keeps its tilt: looking 60 degrees down at an actor
        // straight ahead gives 0.5, under the default 0.7.
        const float cosine = Dot(forward, Normalized(offset));
        if (cosine < _minDot || cosine <= bestCosine || distance > _maxDistance) return;
        _nearestActor = actor;
        bestCosine = cosine;
    });
}

}  // namespace fernwick
