#pragma once

#include "game/core/enums/TypeKeys.h"
#include "game/pooling/keyed/PooledItem.h"

namespace fernwick {

class ActorBase;
class ActorPooling;

/// The root of a pooled actor.
class ActorPoolingItem final : public PoolingItemBase<ActorTypes> {
public:
    static void Describe(Schema<ActorPoolingItem>& schema);

    Ref<fernwick::ActorBase> ActorBase() const { return _actorBase; }
    /// An actor in play stays with its routine.
    bool CanForceReuse() const override { return false; }

private:
    void Inject(Container& services) override;
    KeyedPool* Pooling() const override;
    void SearchComponents() override;

    Ref<fernwick::ActorBase> _actorBase;  ///< The one on its own object, unless given.

    Ref<ActorPooling> _pooling;
};

}  // namespace fernwick
