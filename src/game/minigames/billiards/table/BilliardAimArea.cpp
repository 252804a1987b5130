/*
 * Turns the distance checks on a pocket's area into ball events and plays the scoring effect.
 * Agents without a BilliardBall are ignored; for the rest, listeners hear of the entry before a
 * delayed check asks whether the ball still counts as scored. BilliardLogic, one such listener, is
 * what marks it so.
 */
#include "game/minigames/billiards/table/BilliardAimArea.h"

#include "engine/particles/ParticleSystem.h"
#include "game/minigames/billiards/balls/BilliardBall.h"
#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {

namespace {
/// Seconds after a ball drops before the pocket cheers, if it is still scored then.
constexpr float ScoreFxDelay = 0.2f;
}  // namespace

void BilliardAimArea::Describe(Schema<BilliardAimArea>& schema) { schema.Field("scoreFx", &BilliardAimArea::_scoreFx); }

void BilliardAimArea::Inject(Container& services) { services.Fill(_distanceCheckSystem); }

void BilliardAimArea::Awake() {
    _checkArea = GetComponent<DistanceCheckArea>();
    // Both registrations need the area's id, so a pocket without one stops here, with the owner's
    // path in the message.
    if (!_checkArea) throw std::invalid_argument(Owner().Path() + " is a pocket without a DistanceCheckArea");
}

void BilliardAimArea::OnEnable() {
    _distanceCheckSystem->RegisterEventOnInAreaIdAnyAgent(_checkArea->InstanceId(),
                                                          {this, &BilliardAimArea::OnAgentEnter});
    _distanceCheckSystem->RegisterEventOnLeaveAreaIdAnyAgent(_checkArea->InstanceId(),
                                                             {this, &BilliardAimArea::OnAgentLeave});
}

void BilliardAimArea::OnDisable() {
    // With either reference empty there is no system to unregister from, or no area id to name.
    if (!_distanceCheckSystem || !_checkArea) return;
    _distanceCheckSystem->RemoveEventOnInAreaIdAnyAgent(_checkArea->InstanceId(),
                                                        {this, &BilliardAimArea::OnAgentEnter});
    _distanceCheckSystem->RemoveEventOnLeaveAreaIdAnyAgent(_checkArea->InstanceId(),
                                                           {this, &BilliardAimArea::OnAgentLeave});
}

void BilliardAimArea::OnAgentEnter(DistanceCheckAgent& agent, DistanceCheckArea&) {
    const Ref<BilliardBall> ball = agent.GetComponent<BilliardBall>();
    if (!ball) return;
    OnBilliardBallEnterArea(*ball);
    StartRoutine(CelebrateRoutine(ball));
}

void BilliardAimArea::OnAgentLeave(DistanceCheckAgent& agent, DistanceCheckArea&) {
    if (const Ref<BilliardBall> ball = agent.GetComponent<BilliardBall>()) OnBilliardBallExitArea(*ball);
}

Routine BilliardAimArea::CelebrateRoutine(Ref<BilliardBall> ball) {
    co_await Seconds(ScoreFxDelay);
    // The ball may be gone or out of the cup again after the wait. BilliardLogic does not mark a
    // play ball scored, so a scratch alone sets off no effect.
    if (ball && ball->IsScored() && _scoreFx) _scoreFx->Play();
}

}  // namespace fernwick
