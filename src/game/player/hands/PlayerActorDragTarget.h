#pragma once

#include "game/player/hands/IActorDragTarget.h"

namespace fernwick {

/// The point of the player's rig at which a carried guest is held.
class PlayerActorDragTarget final : public Component, public IActorDragTarget {
public:
    static void Describe(Schema<PlayerActorDragTarget>& schema);

    SceneObject& Transform() const override { return Owner(); }
};

}  // namespace fernwick
