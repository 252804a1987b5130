#pragma once

#include "game/actors/framework/ActorType.h"
#include "game/hud/taskitems/TaskItemOpenCondition.h"

namespace fernwick {

class Actor;
class EventCollector;

/// Met when the player has knocked out a dancer (or whichever kinds of actor it lists) often enough. The count is
/// kept in the save.
class StripDancerKnockOpenCondition final : public TaskItemOpenCondition {
public:
    static void Describe(Schema<StripDancerKnockOpenCondition>& schema);

    float Progress() const override;
    void Initialize() override;

private:
    void Inject(Container& services) override;
    void OnDestroy() override;
    void OnActorKnockedOut(Actor& actor, bool isPlayerCaused);
    void Unsubscribe();

    int _requiredKnockCount = 1;
    std::vector<ActorType> _targetActorTypes{ActorType::StripGirl};

    Ref<EventCollector> _eventCollector;
    int _knockCount = 0;
    bool _isSubscribed = false;
};

}  // namespace fernwick
