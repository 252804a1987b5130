/*
 * Passes each BeforeRender update on to LipSync::UpdateLipSync, between OnEnable, which registers
 * Step, and OnDisable, which removes it under the same handle and update type.
 */
#include "game/actors/ik/LipSyncModule.h"

#include "game/actors/culling/ActorCullingModule.h"
#include "game/actors/ik/LipSync.h"
#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {

void LipSyncModule::Describe(Schema<LipSyncModule>& schema) { schema.Required("lipSync", &LipSyncModule::_lipSync); }

void LipSyncModule::Inject(Container& services) { services.Fill(_persistentUpdateService, _actorCullingModule); }

// Attaches the culling module to the handle that OnEnable later passes along with Step.
void LipSyncModule::Awake() { _handle.AddHandleActivity(_actorCullingModule); }

void LipSyncModule::OnEnable() {
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::BeforeRender, {this, &LipSyncModule::Step}, _handle,
                                             false);
}

void LipSyncModule::OnDisable() {
    // A reference that is already empty at this point leaves nothing to remove.
    if (_persistentUpdateService) _persistentUpdateService->RemoveUpdate(PersistentUpdateType::BeforeRender, _handle);
}

void LipSyncModule::Step(float) {
    if (_lipSync) _lipSync->UpdateLipSync();
}

}  // namespace fernwick
