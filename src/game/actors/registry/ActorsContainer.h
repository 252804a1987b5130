#pragma once

#include "game/actors/framework/ActorType.h"
#include "game/core/Game.h"
#include "game/core/components/IHierarchyUnpackHook.h"

namespace fernwick {

class Actor;

/// Every actor below it, and which of them is nearest to another.
class ActorsContainer final : public Component, public IHierarchyUnpackHook {
public:
    static void Describe(Schema<ActorsContainer>& schema);

    std::span<const Ref<Actor>> Actors() const { return _actors; }
    /// Among the others of no excluded type, the nearest within 100 m; the first listed of two as near.
    Ref<Actor> FindClosestActorFor(const Actor& finder, std::span<const ActorType> excludedActorTypes) const;

    /// Lists the actors again, as they are now.
    void OnHierarchyUnpack() override;

private:
    void Awake() override;

    std::vector<Ref<Actor>> _actors;  ///< Found when it wakes, if left empty.
};

}  // namespace fernwick
