/*
 * Walks the pool's busy items for a callback, passing over empty references, and takes its
 * settings from KeyedPool unchanged.
 */
#include "game/actors/registry/ActorPooling.h"

namespace fernwick {

void ActorPooling::Describe(Schema<ActorPooling>& schema) { schema.Extends<KeyedPool>(); }

void ActorPooling::ForEachBusyActor(const std::function<void(ActorPoolingItem&)>& onActor) const {
    if (!onActor) return;
    for (const Ref<ActorPoolingItem>& item : GetBusyItems()) {
        if (item) onActor(*item);
    }
}

}  // namespace fernwick
