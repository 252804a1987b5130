#pragma once

#include "engine/physics/Collision.h"
#include "game/core/Game.h"

namespace fernwick {

/// Passes on what enters and leaves the triggers on its object, for whoever adds a handler.
class TriggerEnterListener final : public Component, public ITriggerListener {
public:
    static void Describe(Schema<TriggerEnterListener>& schema);

    Event<Collider&> TriggerEntered;
    Event<Collider&> TriggerExited;

private:
    void OnTriggerEnter(Collider& other) override { TriggerEntered(other); }
    void OnTriggerExit(Collider& other) override { TriggerExited(other); }
};

}  // namespace fernwick
