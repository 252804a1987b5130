/*
 * Decides by one draw whether an actor wears earrings, switches the renderers of all points to
 * match, and then dresses every point in one drawn model.
 */
#include "game/actors/skins/variation/SkinEarringsModule.h"

#include "engine/base/Random.h"

namespace fernwick {

void EarringModel::Describe(Schema<EarringModel>& schema) {
    schema.Field("Mesh", &EarringModel::Mesh).Field("Materials", &EarringModel::Materials);
}

void EarringPoint::Describe(Schema<EarringPoint>& schema) {
    schema.Field("MeshFilter", &EarringPoint::MeshFilter).Field("MeshRenderer", &EarringPoint::MeshRenderer);
}

void SkinEarringsModule::Describe(Schema<SkinEarringsModule>& schema) {
    schema.Extends<ActorModule>()
        .Field("chance", &SkinEarringsModule::_chance)
        .Field("earringsPoints", &SkinEarringsModule::_earringsPoints)
        .Field("earrings", &SkinEarringsModule::_earrings);
}

void SkinEarringsModule::SetupEarrings() {
    // A chance of 4 shows earrings on a draw of 0, one time in four. Zero or less skips the draw
    // and counts as 0, so the earrings are worn.
    const bool wears = (_chance > 0 ? Random::Range(0, _chance) : 0) == 0;
    for (const EarringPoint& point : _earringsPoints) {
        if (point.MeshRenderer) point.MeshRenderer->SetEnabled(wears);
    }
    // Hidden ones keep whatever they wore before.
    if (!wears || _earrings.empty()) return;
    // Drawn once, outside the loop, so that both ears match.
    const EarringModel& model = Random::Pick(_earrings);
    for (const EarringPoint& point : _earringsPoints) {
        const Ref<engine::MeshRenderer> filter = point.MeshFilter ? point.MeshFilter : point.MeshRenderer;
        if (filter) filter->SetSharedMesh(model.Mesh);
        // The materials go to the point's renderer even when the mesh went to a separate one.
        if (point.MeshRenderer) point.MeshRenderer->SetSharedMaterials(model.Materials);
    }
}

}  // namespace fernwick
