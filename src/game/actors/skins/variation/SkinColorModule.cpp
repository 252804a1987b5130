/*
 * Draws one colour from a palette and writes it to the materials that the body's skin renderers
 * share. SetupColor uses the injected body references without a check, so it must not run before
 * injection.
 */
#include "game/actors/skins/variation/SkinColorModule.h"

#include "engine/base/Random.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "game/actors/references/BodyReferencesModule.h"

namespace fernwick {

void SkinColorModule::Describe(Schema<SkinColorModule>& schema) {
    schema.Extends<ActorModule>()
        .Field("colorFieldName", &SkinColorModule::_colorFieldName)
        .Field("skinColorData", &SkinColorModule::_skinColorData);
}

void SkinColorModule::Inject(Container& services) { services.Fill(_bodyReferences); }

void SkinColorModule::SetupColor() {
    // Without a palette, or with an empty one, the materials keep the colour they have.
    if (!_skinColorData || _skinColorData->_colors.empty()) return;
    const auto& colors = _skinColorData->_colors;
    const Color color = Random::Pick(colors);
    const PropertyId property(_colorFieldName);
    for (const Ref<SkinnedMeshRenderer>& renderer : _bodyReferences->SkinRenderers()) {
        if (!renderer) continue;
        for (const Asset<Material>& material : renderer->SharedMaterials()) {
            // The shared material is written in place, with no copy made first.
            if (material) material->SetColor(property, color);
        }
    }
}

}  // namespace fernwick
