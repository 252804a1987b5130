#pragma once

#include "game/actors/framework/ActorStates.h"
#include "game/core/Game.h"

namespace fernwick {

class DistanceCheckAgent;
class DistanceCheckArea;
class DistanceCheckSystem;
class ScriptedEvent;

/// Keeps guests out of a set piece's play area while it runs: whoever walks in is sent off, by default back to where
/// its evening started.
class MinigameActorExclusionZone final : public Component {
public:
    static void Describe(Schema<MinigameActorExclusionZone>& schema);

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnDisable() override;
    void HandleEventStarted();
    void HandleEventEnded();
    void HandleActorEnteredArea(DistanceCheckAgent& agent, DistanceCheckArea& area);

    Ref<ScriptedEvent> minigameEvent;
    Ref<DistanceCheckArea> exclusionArea;
    ActorStates evictState = ActorStates::ReturnToFirstState;

    Ref<DistanceCheckSystem> _distanceCheckSystem;
    bool _isRegistered = false;
};

}  // namespace fernwick
