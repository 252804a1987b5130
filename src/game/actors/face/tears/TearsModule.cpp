#include "game/actors/face/tears/TearsModule.h"

#include "engine/base/Random.h"
#include "game/actors/face/expressions/EmotionsModule.h"
#include "game/actors/face/tears/TearsController.h"

namespace fernwick {

void TearsModule::Describe(Schema<TearsModule>& schema) {
    schema.Extends<ActorModule>()
        .Required("tearsController", &TearsModule::_tearsController)
        .Required("tearsEmotions", &TearsModule::tearsEmotions)
        .Field("minTearPeriod", &TearsModule::_minTearPeriod)
        .Field("maxTearPeriod", &TearsModule::_maxTearPeriod)
        .Required("tearPoints", &TearsModule::_tearPoints);
}

void TearsModule::Inject(Container& services) { services.Fill(_emotionsModule, _persistentUpdateService); }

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
    if (!point || !tear) return;
    // A drop that is taken again starts whole and at rest, and dissolves after its own delay.
    tear->Prepare();
    tear->Rigidbody().SetPosition(point->Position());
}

}  // namespace fernwick
