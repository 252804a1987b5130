#pragma once

#include "game/core/enums/TypeKeys.h"

namespace fernwick {

class Actor;
class DistanceCheckAgent;
class DistanceCheckArea;
class DistanceCheckSystem;

/// Switches one kind of module of every actor whose agent comes into an area of the scene, and back when it leaves.
/// It keeps nothing per actor: an actor that leaves either of two overlapping zones of a kind is switched back.
class ActorModulesZone : public Component {
public:
    static void Describe(Schema<ActorModulesZone>& schema);

    void OnAgentInArea(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void OnAgentLeaveArea(DistanceCheckAgent& agent, DistanceCheckArea& area);
    /// What entering (true) or leaving does to the actor.
    virtual void SetModulesEnabled(Actor& actor, bool isEnabled) = 0;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnDestroy() override;

    Ref<DistanceCheckArea> _activationArea;
    CheckAgentType _targetAgentType;

    Ref<DistanceCheckSystem> _distanceCheckSystem;
    int _areaInstanceId = 0;
};

/// Shows the full body of the actors inside and the imposter of those outside. A knocked-out actor is left as it is.
class ImposterModulesZone final : public ActorModulesZone {
public:
    static void Describe(Schema<ImposterModulesZone>& schema) { schema.Extends<ActorModulesZone>(); }
    void SetModulesEnabled(Actor& actor, bool isEnabled) override;
};

/// Tells the sensors of the actors inside that the player is in their area.
class SensorModulesZone final : public ActorModulesZone {
public:
    static void Describe(Schema<SensorModulesZone>& schema) { schema.Extends<ActorModulesZone>(); }
    void SetModulesEnabled(Actor& actor, bool isEnabled) override;
};

/// Switches on the modules that an actor keeps off outside such a zone.
class ActivationModulesZone final : public ActorModulesZone {
public:
    static void Describe(Schema<ActivationModulesZone>& schema) { schema.Extends<ActorModulesZone>(); }
    void SetModulesEnabled(Actor& actor, bool isEnabled) override;
};

}  // namespace fernwick
