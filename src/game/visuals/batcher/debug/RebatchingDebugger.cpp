/*
 * Takes the batcher's count of dynamic meshes rebuilt in the last frame and sets the material's
 * `_BaseColor` from it in each late update; without a batcher it is white.
 */
#include "game/visuals/batcher/debug/RebatchingDebugger.h"

#include "game/visuals/batcher/KqBatcher.h"

namespace fernwick {

void RebatchingDebugger::Describe(Schema<RebatchingDebugger>& schema) {
    schema.Required("targetMaterial", &RebatchingDebugger::_targetMaterial);
}

void RebatchingDebugger::LateUpdate() {
    const KqBatcher* batcher = FindSystem<KqBatcher>();
    const bool rebuilt = batcher && batcher->Stats().DynamicBatchedMeshesLastFrame > 0;
    _targetMaterial->SetColor("_BaseColor", rebuilt ? Color{1, 0, 0, 1} : Color::White);
}

}  // namespace fernwick
