/*
 * Hands out effects switched off, so that the item's own Play can place them and then switch them
 * on. The locked variants add a registry lookup by influencer and type: starting looks there
 * first, and stopping finds the effect there again.
 */
#include "game/pooling/particles/ParticlesPooling.h"

namespace fernwick {

void ParticlesPooling::Describe(Schema<ParticlesPooling>& schema) { schema.Extends<KeyedPool>(); }

// A new effect is still on, and would refuse to play. One that was taken back is still below its last target.
void ParticlesPooling::BeforeHandOut(PooledItem& item) {
    item.Owner().SetActive(false);
    item.Owner().SetParent(&Owner());
}

Ref<ParticlesPoolingItem> ParticlesPooling::TryPlay(ParticlesTypes type, const Pose& pose, SceneObject* parent) {
    const Ref<ParticlesPoolingItem> item = TryGet(type, false);
    if (item) item->Play(pose, parent);
    return item;
}

Ref<ParticlesPoolingItem> ParticlesPooling::TryPlay(ParticlesTypes type, SceneObject* target, bool changeParent) {
    const Ref<ParticlesPoolingItem> item = TryGet(type, false);
    if (item) item->Play(target, changeParent);
    return item;
}

ParticlesPooling::LockedPlay ParticlesPooling::TryPlayWithLock(int influencer, ParticlesTypes type, const Pose& pose,
                                                               SceneObject* parent) {
    // The running effect stays where it is; the new pose and parent are ignored.
    if (const Ref<ParticlesPoolingItem> running = TryGetLocked(influencer, type)) return {false, running};
    const Ref<ParticlesPoolingItem> item = TryGet(type, false);
    if (!item) return {};
    // Locked before it plays, so from its first frame the pool may not take it for somebody else.
    item->LockItem(influencer);
    item->Play(pose, parent);
    return {true, item};
}

ParticlesPooling::LockedPlay ParticlesPooling::TryPlayWithLock(int influencer, ParticlesTypes type, SceneObject* target,
                                                               bool changeParent) {
    // Without a target this is the default pose and no parent.
    return TryPlayWithLock(influencer, type, target ? target->WorldPose() : Pose{}, changeParent ? target : nullptr);
}

bool ParticlesPooling::TryStopWithUnlock(int influencer, ParticlesTypes type) {
    const Ref<ParticlesPoolingItem> item = TryGetLocked(influencer, type);
    if (!item) return false;
    // Unlocked first, so the influencer can start a new effect of this type while the old
    // particles fade out.
    item->UnlockItem();
    item->Stop();
    return true;
}

}  // namespace fernwick
