#pragma once

#include "game/actors/framework/ActorModule.h"

namespace fernwick {

class Actor;
class IBalloonConnections;
class RagdollModule;
class StateMachineModule;

/// Lets go of the balloons tied to a guest when it gets up from a knockout: they sail off.
class BalloonKnockoutDisconnectModule final : public ActorModule {
public:
    static void Describe(Schema<BalloonKnockoutDisconnectModule>& schema) { schema.Extends<ActorModule>(); }

    void InitializeModule() override;

private:
    void Inject(Container& services) override;
    void OnDestroy() override;
    void BeforeStateChanged();

    Ref<Actor> _actor;
    Ref<StateMachineModule> _stateMachineModule;
    Ref<RagdollModule> _ragdollModule;
    Ref<IBalloonConnections> _balloonConnectionResolver;
    std::vector<const SceneObject*> _bones;  ///< Kept between knockouts so as not to allocate.
};

}  // namespace fernwick
