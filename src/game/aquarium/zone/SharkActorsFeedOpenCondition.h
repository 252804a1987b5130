#pragma once

#include "game/hud/taskitems/TaskItemOpenCondition.h"

namespace engine {
class Collider;
class RigidBody;
}  // namespace engine

namespace fernwick {

class Actor;
class SharkBiteDetector;

/// Met once the shark has bitten so many different guests. The same guest bitten again counts once, and the tally
/// is not kept in the save: after a restart it begins again.
class SharkActorsFeedOpenCondition final : public TaskItemOpenCondition {
public:
    static void Describe(Schema<SharkActorsFeedOpenCondition>& schema);

    float Progress() const override;
    void Initialize() override;

private:
    void OnDestroy() override;
    void OnBiteAccepted(RigidBody& body, Collider& collider);
    void Unsubscribe();

    int _requiredActorsCount = 3;

    std::vector<Ref<Actor>> _bittenActors;
    Ref<SharkBiteDetector> _biteDetector;
};

}  // namespace fernwick
