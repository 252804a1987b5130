#pragma once

#include "game/pooling/keyed/PoolingBase.h"
#include "game/pooling/particles/ParticlesPoolingItem.h"

namespace fernwick {

/// Plays effects by type key. One that is locked to an influencer is never taken for another caller, and that
/// influencer can stop it later without keeping hold of it.
class ParticlesPooling final : public PoolingBase<ParticlesTypes, ParticlesPoolingItem> {
public:
    struct LockedPlay {
        bool started = false;
        Ref<ParticlesPoolingItem> item;  ///< Also set when the influencer had this effect running already.

        explicit operator bool() const { return started; }
    };

    static void Describe(Schema<ParticlesPooling>& schema);

    /// Empty when the pool has no effect to spare.
    Ref<ParticlesPoolingItem> TryPlay(ParticlesTypes type, const Pose& pose, SceneObject* parent = nullptr);
    Ref<ParticlesPoolingItem> TryPlay(ParticlesTypes type, SceneObject* target, bool changeParent);

    LockedPlay TryPlayWithLock(int influencer, ParticlesTypes type, const Pose& pose, SceneObject* parent = nullptr);
    LockedPlay TryPlayWithLock(int influencer, ParticlesTypes type, SceneObject* target, bool changeParent);
    /// False if the influencer holds no such effect.
    bool TryStopWithUnlock(int influencer, ParticlesTypes type);

private:
    void BeforeHandOut(PooledItem& item) override;
};

}  // namespace fernwick
