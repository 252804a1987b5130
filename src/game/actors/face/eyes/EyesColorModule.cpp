/*
 * Draws a random index into the iris colours when the module starts, and writes a given colour to
 * a renderer's materials.
 */
#include "game/actors/face/eyes/EyesColorModule.h"

#include "engine/base/Random.h"

namespace fernwick {

void EyesColorModule::Describe(Schema<EyesColorModule>& schema) {
    schema.Extends<ActorModule>().Field("eyesColorData", &EyesColorModule::eyesColorData);
}

void EyesColorModule::InitializeModule() {
    // With no colours there is nothing to draw from.
    if (eyesColorData && !eyesColorData->Colors().empty())
        _colorIndex = Random::Range(0, static_cast<int>(eyesColorData->Colors().size()));
}

void EyesColorModule::SetIrisColor(Renderer& renderer, Color color) const {
    // Built from the name once, on the first call.
    static const PropertyId irisColor(IRIS_COLOR);
    for (const Asset<Material>& material : renderer.SharedMaterials()) {
        // A material slot may be empty; those are skipped.
        if (material) material->SetColor(irisColor, color);
    }
}

}  // namespace fernwick
