#pragma once

#include "engine/scene/Prefab.h"
#include "game/core/Game.h"

namespace fernwick {

class ActorInstaller;
class ActorKorral;
class Actor;

/// Inactive copies of one guest, made when the pool starts, kept below it in the order they were made.
class ActorPool final : public Component {
public:
    static void Describe(Schema<ActorPool>& schema);

    int ActorCount() const { return _actorCount; }
    /// The guest of the first copy that is switched off; empty when all are in play.
    Ref<ActorKorral> GetActor() const;

private:
    void Start() override { InitializeActorPool(); }
    void InitializeActorPool();

    Asset<Prefab> _actor;  ///< The guest that is copied.
    int _actorCount = 5;

    std::vector<Ref<Actor>> _actors;
};

}  // namespace fernwick
