#pragma once

#include "game/core/Game.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace fernwick {

class BilliardBall;
class DistanceCheckAgent;
class DistanceCheckArea;
class DistanceCheckSystem;

/// A pocket of the billiard table: it tells when a ball drops into its cup and when one leaves it again.
class BilliardAimArea final : public Component {
public:
    static void Describe(Schema<BilliardAimArea>& schema);

    Event<BilliardBall&> OnBilliardBallEnterArea;
    Event<BilliardBall&> OnBilliardBallExitArea;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAgentEnter(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void OnAgentLeave(DistanceCheckAgent& agent, DistanceCheckArea& area);
    Routine CelebrateRoutine(Ref<BilliardBall> ball);

    Ref<ParticleSystem> _scoreFx;

    Ref<DistanceCheckSystem> _distanceCheckSystem;
    Ref<DistanceCheckArea> _checkArea;
};

}  // namespace fernwick
