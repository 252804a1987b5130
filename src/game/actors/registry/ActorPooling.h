#pragma once

#include "game/actors/registry/ActorPoolingItem.h"
#include "game/pooling/keyed/PoolingBase.h"

namespace fernwick {

/// The guests that come and go, by kind. A busy actor is never taken over when the pool runs short.
class ActorPooling final : public PoolingBase<ActorTypes, ActorPoolingItem> {
public:
    static void Describe(Schema<ActorPooling>& schema);

    /// Every actor in play, of every kind, kind by kind.
    void ForEachBusyActor(const std::function<void(ActorPoolingItem&)>& onActor) const;
};

}  // namespace fernwick
