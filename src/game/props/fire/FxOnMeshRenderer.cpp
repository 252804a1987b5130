/*
 * Points a group of particle systems at a mesh and sets their emission rate. The systems are
 * gathered once in Awake, so ApplyFxData reaches only those found then.
 */
#include "game/props/fire/FxOnMeshRenderer.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/renderers/MeshRenderer.h"

namespace fernwick {

void FxOnMeshRenderer::Awake() { _particleSystems = GetComponentsInChildren<ParticleSystem>(); }

void FxOnMeshRenderer::ApplyFxData(MeshRenderer& meshRenderer, float emissionRate) {
    for (const Ref<ParticleSystem>& system : _particleSystems) {
        system->Settings().rate = emissionRate;
        system->SetShapeRenderer(&meshRenderer);
    }
}

}  // namespace fernwick
