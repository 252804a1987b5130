#include "game/actors/face/tears/TearsModule.h"

#include "engine/base/Random.h"
#include "engine/physics/Physics.h"
#include "game/actors/face/expressions/EmotionsModule.h"
#include "game/actors/face/tears/TearsController.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/core/utilities/PhysicsUtilities.h"

namespace fernwick {

void TearsModule::Describe(Schema<TearsModule>& schema) {
    schema.Extends<ActorModule>()
        .Required("tearsController", &TearsModule::_tearsController)
        .Required("tearsEmotions", &TearsModule::tearsEmotions)
        .Field("minTearPeriod", &TearsModule::_minTearPeriod)
        .Field("maxTearPeriod", &TearsModule::_maxTearPeriod)
        .Required("tearPoints", &TearsModule::_tearPoints);
}

void TearsModule::Inject(Container& services) {
    services.Fill(_emotionsModule, _persistentUpdateService);
    _bodyReferences = services.TryResolve<BodyReferencesModule>();
}

void TearsModule::OnEnable() {
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &TearsModule::Tick}, _handle, false);
}

void TearsModule::OnDisable() { _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _handle); }

void TearsModule::Tick(float deltaTime) {
    if (!_emotionsModule->HasEmotion(tearsEmotions)) return;
    if (_tearTimer > 0) {
        _tearTimer -= deltaTime;
        return;
    }
    _tearTimer = Random::Range(_minTearPeriod, _maxTearPeriod);
    if (_tearPoints.empty()) return;
    const Ref<SceneObject> point = Random::Pick(_tearPoints);
    const Ref<Tear> tear = _tearsController ? _tearsController->GetTearPiece() : nullptr;
    if (!point || !tear || !IsInTheOpen(point->Position(), tear->Owner().Layer())) return;
    // A drop that is taken again starts whole and at rest, and dissolves after its own delay.
    tear->Prepare();
    tear->Rigidbody().SetPosition(point->Position());
}

// A body that falls against a wall, or stands up beside one, can put its head into it for a moment, and a drop born
// there would stay in the wall: nothing pushes it out of a solid that it starts inside. The hips keep to the open,
// since the ragdoll's bones and the walking capsule meet the walls: a wall between them and the eye holds the eye.
// A body carried by the hand passes through walls, hips and all, so the eye must not lie in a solid either.
bool TearsModule::IsInTheOpen(Vec3 point, int dropLayer) const {
    constexpr float DropRadius = 0.01f;  ///< Metres.
    const QueryFilter filter{Utilities::GetPhysicsLayerMask(dropLayer), Triggers::Ignore};
    std::array<Ref<Collider>, 1> inside;
    if (Physics::OverlapSphere(point, DropRadius, inside, filter) > 0) return false;
    const Ref<SceneObject> hips = _bodyReferences ? _bodyReferences->HipsPoint() : nullptr;
    return !hips || !Physics::Linecast(hips->Position(), point, filter);
}

}  // namespace fernwick
