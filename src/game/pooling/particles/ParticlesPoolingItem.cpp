/*
 * Runs one effect from placement to return. Play positions the object and switches it on, the
 * first particle system reports when it has stopped, and that handler switches the object off,
 * which releases it to the pool.
 */
#include "game/pooling/particles/ParticlesPoolingItem.h"

#include "game/pooling/particles/ParticlesPooling.h"

namespace fernwick {

void ParticlesPoolingItem::Describe(Schema<ParticlesPoolingItem>& schema) {
    schema.Extends<PoolingItemBase>().Field("particleSystems", &ParticlesPoolingItem::_particleSystems);
}

void ParticlesPoolingItem::Inject(Container& services) { services.Fill(_pooling); }

KeyedPool* ParticlesPoolingItem::Pooling() const { return _pooling; }

void ParticlesPoolingItem::SearchComponents() {
    TryBufferComponents(_particleSystems, true);
    if (!_particleSystems.empty())
        _particleSystems[0]->OnStopped.Add(this, &ParticlesPoolingItem::OnParticleSystemStopped);
}

void ParticlesPoolingItem::Play(const Pose& pose, SceneObject* parent) {
    if (Owner().IsActiveSelf()) return;
    // The parent comes before the world pose, which therefore holds whatever the parent's own
    // transform is.
    if (parent) Owner().SetParent(parent);
    Owner().SetWorldPose(pose);
    Owner().SetActive(true);
    // Switching the object on may have started the system already.
    if (!_particleSystems.empty() && !_particleSystems[0]->IsEmitting()) _particleSystems[0]->Play();
}

void ParticlesPoolingItem::Play(SceneObject* target, bool changeParent) {
    Play(target ? target->WorldPose() : Pose{}, changeParent ? target : nullptr);
}

void ParticlesPoolingItem::Stop() {
    if (!_particleSystems.empty()) _particleSystems[0]->Stop();
}

void ParticlesPoolingItem::OnParticleSystemStopped() {
    // Moved back below the pool before the release, so a free item doesn't hang below its last
    // target.
    Owner().SetParent(&_pooling->Owner());
    Owner().SetActive(false);
}

}  // namespace fernwick
