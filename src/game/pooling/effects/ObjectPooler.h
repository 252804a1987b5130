#pragma once

#include "game/core/Game.h"
#include "game/core/components/IHierarchyUnpackHook.h"
#include "game/pooling/effects/IObjectPooler.h"

namespace fernwick {

/// The scene's register of fixed pools. Ask it once, during injection if you like, and keep the pool.
class ObjectPooler final : public Component, public IHierarchyUnpackHook {
public:
    static void Describe(Schema<ObjectPooler>& schema);

    /// The first pool of this class and type. Throws when there is none.
    template <class T>
    Ref<T> GetPooler(ObjectPoolType poolType) {
        for (const Ref<IObjectPooler>& pool : Pools()) {
            if (const Ref<T> match = pool.As<T>(); match && match->PoolType() == poolType) return match;
        }
        ThrowMissing(poolType);
    }

    void OnHierarchyUnpack() override;

private:
    const std::vector<Ref<IObjectPooler>>& Pools();
    [[noreturn]] static void ThrowMissing(ObjectPoolType poolType);

    std::vector<Ref<IObjectPooler>> _objectPoolers;  ///< Left out, they are those on the active objects below.
};

}  // namespace fernwick
