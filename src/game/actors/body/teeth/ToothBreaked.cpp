/*
 * Gives a loose tooth the mesh and material it is handed; where either is null, the renderer keeps
 * its own.
 */
#include "game/actors/body/teeth/ToothBreaked.h"

namespace fernwick {

void ToothBreaked::Describe(Schema<ToothBreaked>& schema) {
    schema.Required("meshRenderer", &ToothBreaked::_meshRenderer);
}

void ToothBreaked::Initialize(Asset<Mesh> mesh, Asset<Material> material) {
    if (mesh) _meshRenderer->SetSharedMesh(std::move(mesh));
    if (material) _meshRenderer->SetSharedMaterial(std::move(material));
}

}  // namespace fernwick
