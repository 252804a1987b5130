/*
 * Ties a pooled actor to its pool: injection fills the reference that Pooling then gives the base
 * class, and the component search looks for the actor itself.
 */
#include "game/actors/registry/ActorPoolingItem.h"

#include "game/actors/framework/ActorBase.h"
#include "game/actors/registry/ActorPooling.h"

namespace fernwick {

void ActorPoolingItem::Describe(Schema<ActorPoolingItem>& schema) {
    schema.Extends<PoolingItemBase>().Field("actorBase", &ActorPoolingItem::_actorBase);
}

void ActorPoolingItem::Inject(Container& services) { services.Fill(_pooling); }

KeyedPool* ActorPoolingItem::Pooling() const { return _pooling; }

void ActorPoolingItem::SearchComponents() { TryBufferComponent(_actorBase, false); }

}  // namespace fernwick
