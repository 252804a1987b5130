/*
 * Fills a ring of particle systems on Awake and hands them out in order. PlayAt builds on
 * GetParticle, which brings the chosen system back below the pool before lending it again.
 */
#include "game/pooling/effects/ParticlesPool.h"

namespace fernwick {

void ParticlesPool::Describe(Schema<ParticlesPool>& schema) {
    schema.ExecutionOrder(-100)
        .Required("poolType", &ParticlesPool::_poolType)
        .Field("effect", &ParticlesPool::_effect)
        .Field("count", &ParticlesPool::_count)
        .Field("particles", &ParticlesPool::_particles);
}

void ParticlesPool::Awake() {
    // Copies are added to the systems placed by hand: two of those and a count of 3 make five.
    for (int i = 0; _effect && i < _count; ++i) _particles.push_back(MakeCopy());
}

Ref<ParticleSystem> ParticlesPool::MakeCopy() const {
    SceneObject& object = InstantiateInactive(*_effect, &Owner());
    const Ref<ParticleSystem> copy = object.GetComponent<ParticleSystem>();
    if (!copy) _effect->Description().Fail("a pooled effect needs a ParticleSystem on its root");
    // The copy is still switched off, so the search has to include inactive objects.
    for (const Ref<ParticleSystem>& system : object.GetComponentsInChildren<ParticleSystem>(Inactive::Include)) {
        system->Prepare();
    }
    return copy;
}

ParticleSystem& ParticlesPool::GetParticle() {
    if (_particles.empty()) throw std::out_of_range(fmt::format("[ParticlesPool] {} is empty", EnumName(_poolType)));
    // The cursor moves on before the slot is used and wraps round: three systems go out as 0, 1,
    // 2, 0.
    Ref<ParticleSystem>& slot = _particles[std::exchange(_next, (_next + 1) % _particles.size())];
    // Borrowers make it a child of their own objects, and it may have been destroyed along with one.
    if (!slot && _effect) slot = MakeCopy();

    ParticleSystem& particle = *slot;
    particle.Owner().SetParent(&Owner());
    particle.Owner().SetActive(true);
    // Raised before the new borrower gets it, so the last one can let go first.
    OnParticleDequeied(particle);
    return particle;
}

void ParticlesPool::MakeRoomBelow(SceneObject& point) const {
    point.ReserveChildren(static_cast<int>(point.Children().size() + _particles.size()));
}

ParticleSystem& ParticlesPool::PlayAt(Vec3 position, Quat rotation) {
    ParticleSystem& particle = GetParticle();
    particle.Owner().SetWorldPose({position, rotation});
    particle.Play();
    return particle;
}

}  // namespace fernwick
