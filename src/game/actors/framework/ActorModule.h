#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// A part of an actor: its state machine, animator, locomotion and so on. The `Actor` on the actor's root binds every
/// module in the actor's own container, where the modules find one another, and then calls `InitializeModule` on
/// each once, in hierarchy order.
class ActorModule : public Component {
public:
    static void Describe(Schema<ActorModule>& schema) { schema.NoSettings(); }

    /// Makes the module known in the actor's container, by its own class and everything it derives from.
    virtual void Bind(Container& services);
    /// Runs once, when the actor first starts, after every module of the actor has been bound and has woken.
    virtual void InitializeModule() = 0;
    /// The state machine starts the actor's first state, so it must come after the modules that the state uses.
    virtual bool InitializesLast() const { return false; }
};

}  // namespace fernwick
