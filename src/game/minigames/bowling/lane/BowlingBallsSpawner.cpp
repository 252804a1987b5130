/*
 * Brings bowling balls from the pit back to the rack. Balls that enter the check area are listed,
 * and the update step adds up the time each spends at rest; after the delay a ball is taken off
 * the list and a RespawnBall routine starts for it. That routine shrinks the ball, holds it below
 * until the mouth is free, then moves it up along one of two paths and gives it back to play.
 * IsInResetProgress marks a ball for the whole trip, and together with _comingUp it keeps the
 * returning balls from meeting.
 */
#include "game/minigames/bowling/lane/BowlingBallsSpawner.h"

#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Tweens.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/minigames/bowling/ball/BowlingBall.h"
#include "game/minigames/bowling/lane/BowlingLogic.h"
#include "game/spatial/distance/DistanceCheckArea.h"
#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {

namespace {
// Compared with the squared speed, which spares a root: about 0.32 metres a second.
constexpr float RestingSpeedSquared = 0.1f;
constexpr float ShrinkWait = 0.5f;
}  // namespace

void BowlingBallsSpawner::Describe(Schema<BowlingBallsSpawner>& schema) {
    using Self = BowlingBallsSpawner;
    schema.Required("bowlingBalls", &Self::_bowlingBalls)
        .Required("checkArea", &Self::_checkArea)
        .Required("leftSpawnerPath", &Self::leftSpawnerPath)
        .Required("rightSpawnerPath", &Self::rightSpawnerPath)
        .Field("respawnDelay", &Self::respawnDelay)
        .Field("respawnDuration", &Self::respawnDuration)
        .Field("resetRotateSpeed", &Self::resetRotateSpeed)
        .Field("maxSpawnedBalls", &Self::maxSpawnedBalls);
}

void BowlingBallsSpawner::Inject(Container& services) {
    services.Fill(_distanceCheckSystem, _handsGrabber, _persistentUpdateService);
}

void BowlingBallsSpawner::Start() {
    // Positions are copied once, so moving the path's points later doesn't change the route.
    for (const Ref<SceneObject>& point : leftSpawnerPath) leftSpawnPoints.push_back(point->Position());
    for (const Ref<SceneObject>& point : rightSpawnerPath) rightSpawnPoints.push_back(point->Position());
}

void BowlingBallsSpawner::OnEnable() {
    const int pit = _checkArea->InstanceId();
    _distanceCheckSystem->RegisterEventOnInAreaIdAnyAgent(pit, {this, &BowlingBallsSpawner::OnAgentEntered});
    _distanceCheckSystem->RegisterEventOnLeaveAreaIdAnyAgent(pit, {this, &BowlingBallsSpawner::OnAgentLeft});
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &BowlingBallsSpawner::UpdateStep},
                                             _updateHandle, true);
}

void BowlingBallsSpawner::OnDisable() {
    if (_distanceCheckSystem && _checkArea) {
        const int pit = _checkArea->InstanceId();
        _distanceCheckSystem->RemoveEventOnInAreaIdAnyAgent(pit, {this, &BowlingBallsSpawner::OnAgentEntered});
        _distanceCheckSystem->RemoveEventOnLeaveAreaIdAnyAgent(pit, {this, &BowlingBallsSpawner::OnAgentLeft});
    }
    if (_persistentUpdateService) _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

void BowlingBallsSpawner::OnAgentEntered(DistanceCheckAgent& agent, DistanceCheckArea&) {
    const Ref<BowlingBall> ball = agent.Owner().GetComponent<BowlingBall>();
    if (!ball) return;
    const bool known = std::ranges::any_of(ballsInAreaMap, [&](const Resting& entry) { return entry.ball == ball; });
    // A ball already listed keeps the rest time it has gathered and isn't counted as another
    // throw.
    if (!known) {
        ballsInAreaMap.push_back({ball, 0});
        ++throwedBallsCount;
    }
    OnBallEnteredHideArea(*ball);
}

void BowlingBallsSpawner::OnAgentLeft(DistanceCheckAgent& agent, DistanceCheckArea&) {
    const Ref<BowlingBall> ball = agent.Owner().GetComponent<BowlingBall>();
    if (!ball || ball->IsInResetProgress) return;
    std::erase_if(ballsInAreaMap, [&](const Resting& entry) { return entry.ball == ball; });
}

bool BowlingBallsSpawner::IsOwnBall(const BowlingBall& ball) const {
    return std::ranges::any_of(_bowlingBalls, [&](const Ref<BowlingBall>& own) { return own.Get() == &ball; });
}

int BowlingBallsSpawner::SpawnedBallsCount() const {
    return static_cast<int>(std::ranges::count_if(_bowlingBalls, [](const Ref<BowlingBall>& own) {
        // A ball on its way back is hidden at first but will reappear, so it counts as out.
        return own && (!own->IsHidded() || own->IsInResetProgress);
    }));
}

bool BowlingBallsSpawner::CanRespawn(const BowlingBall& ball) const {
    // The lane's own balls may come back regardless of the limit; others need a free place. With a
    // maximum of 6 and 6 own balls out, another ball is refused.
    return IsOwnBall(ball) || SpawnedBallsCount() < maxSpawnedBalls;
}

void BowlingBallsSpawner::UpdateStep(float deltaTime) {
    // The loop erases from ballsInAreaMap, so it walks over a copy and looks each ball up again in
    // the live list.
    _restingNow.assign(ballsInAreaMap.begin(), ballsInAreaMap.end());
    for (const Resting& entry : _restingNow) {
        const Ref<BowlingBall> ball = entry.ball;
        if (!ball) {
            std::erase_if(ballsInAreaMap, [&](const Resting& e) { return e.ball == ball; });
            continue;
        }
        if (ball->IsInResetProgress) continue;
        const auto it = std::ranges::find_if(ballsInAreaMap, [&](const Resting& e) { return e.ball == ball; });
        if (it == ballsInAreaMap.end()) continue;
        const Ref<RigidBody> body = ball->Rigidbody();
        // Only time at rest is added, and moving doesn't clear it: with a respawnDelay of 2, 1.5
        // seconds still, a knock and 0.5 seconds still are enough.
        if (body && LengthSquared(body->Velocity()) <= RestingSpeedSquared) it->seconds += deltaTime;
        if (it->seconds < respawnDelay) continue;
        ballsInAreaMap.erase(it);
        if (!CanRespawn(*ball)) continue;
        // Set before the routine starts, so that no later step or mouth check takes the ball for
        // one lying free.
        ball->IsInResetProgress = true;
        StartRoutine(RespawnBall(ball));
    }
}

void BowlingBallsSpawner::DropFromHands(const BowlingBall& ball) {
    const Ref<Pickup> pickup = ball.GetPickup();
    // Drops only if this very ball is in the hand; anything else the player holds stays there.
    if (pickup && _handsGrabber && _handsGrabber->GrabbedPickup() == pickup) _handsGrabber->Drop();
}

bool BowlingBallsSpawner::IsGameOn() const {
    const Ref<BowlingLogic> lane = GetComponent<BowlingLogic>();
    // With no lane on this object, no game counts as being on.
    return lane && lane->IsLockedForEvent();
}

Ref<BowlingBall> BowlingBallsSpawner::BallAtTheMouth(const BowlingBall& ball) const {
    // The end of one path stands for the mouth whichever side the ball comes up; the right path is
    // used only when the left is empty.
    const std::vector<Vec3>& path = leftSpawnPoints.empty() ? rightSpawnPoints : leftSpawnPoints;
    const Ref<SphereCollider> sphere = ball.Owner().GetComponent<SphereCollider>();
    if (path.empty() || !sphere) return nullptr;
    const Vec3 mouth = path.back();
    // The ball next to the mouth lies a hair less than a width off, pressed against the others: room enough.
    const float near = 1.5f * sphere->Radius();
    for (const Ref<BowlingBall>& other : BowlingBall::Enabled()) {
        if (other != &ball && !other->IsInResetProgress && Distance(other->Owner().Position(), mouth) < near)
            return other;
    }
    return nullptr;
}

// Asked in every frame by each waiting ball. It is more than a question: during a game it can send
// a stray at the mouth back down.
bool BowlingBallsSpawner::IsMouthTaken(const BowlingBall& ball) {
    // While the game is played on the lane its balls come back first: a stray keeps below until the game is over,
    // and one lying at the mouth goes down to make room, since nobody takes it from the rack meanwhile.
    if (IsGameOn() && !IsOwnBall(ball)) return true;
    if (_comingUp && _comingUp != &ball && _comingUp->IsInResetProgress) return true;
    const Ref<BowlingBall> lying = BallAtTheMouth(ball);
    if (!lying) return false;
    if (IsGameOn() && !IsOwnBall(*lying)) {
        // The stray may be the last ball that came up. Left in _comingUp, it would block the mouth
        // for the others as soon as it is marked as returning again.
        if (_comingUp == lying) _comingUp = nullptr;
        lying->IsInResetProgress = true;
        StartRoutine(RespawnBall(lying));
        return false;
    }
    return true;
}

// Expects IsInResetProgress to be set by the caller and clears it at the end. The ball may be gone
// after any wait, hence the test that follows each one.
Routine BowlingBallsSpawner::RespawnBall(Ref<BowlingBall> ball) {
    DropFromHands(*ball);
    const Ref<Pickup> pickup = ball->GetPickup();
    if (pickup) {
        pickup->SetIsGrabbable(false);
        pickup->SetIsAttractable(false);
    }
    ball->ResetState();
    ball->Hide(false);
    if (const Ref<RigidBody> body = ball->Rigidbody()) {
        body->SetVelocity(Vec3(0));
        body->SetAngularVelocity(Vec3(0));
    }
    // Carried along the return: still, and meeting nothing.
    if (pickup) pickup->Arbiter().Claim(this, {.reason = PickupHolding::Carried, .mode = BodyMode::Ghost});
    // Longer than the ball's shrinking tween of 0.3 seconds, so the ball is at zero scale before
    // it is moved.
    co_await Seconds(ShrinkWait);
    if (!ball) co_return;
    // One at a time, and only once there is room at the mouth: let go onto a ball that lies there, it was pushed
    // through the rack's track, or onto the balls. Out of sight below, it waits for a ball to be taken.
    while (IsMouthTaken(*ball)) {
        co_await NextFrame();
        if (!ball) co_return;
    }
    // Claims the mouth in the same frame that found it free; other waiting balls now hold back
    // until this one arrives.
    _comingUp = ball;

    // Sides alternate: counter 0 takes the left path, 1 the right, 2 the left again.
    const std::vector<Vec3>& path = respawnCounter % 2 == 0 ? leftSpawnPoints : rightSpawnPoints;
    if (!path.empty()) {
        ball->Owner().SetPosition(path.front());
        ball->Owner().SetRotation(IdentityRotation);
    }
    ball->Show(true);
    co_await NextFrame();
    if (!ball) co_return;
    // resetRotateSpeed is in turns a second: 0.5 gives 180 degrees a second, or 3.6 degrees in a
    // frame of 0.02 seconds.
    const float degreesPerSecond = 360 * resetRotateSpeed;
    SceneObject& owner = ball->Owner();
    const Tween travel =
        Tweens::Path(owner, path, respawnDuration, Tweens::PathShape::Straight).OnUpdate([&owner, degreesPerSecond] {
            owner.SetRotation(owner.Rotation() * AngleAxis(Time::DeltaTime() * degreesPerSecond, Vector::Forward));
        });
    ++respawnCounter;
    co_await travel;
    if (!ball) co_return;

    if (pickup) pickup->Arbiter().Release(this);
    if (const Ref<RigidBody> body = ball->Rigidbody()) {
        body->SetVelocity(Vec3(0));
        body->SetAngularVelocity(Vec3(0));
    }
    // Lets the next ball past the _comingUp test; from here on this one counts as lying at the
    // mouth until it rolls on or is taken.
    ball->IsInResetProgress = false;
    if (pickup) {
        // Given back last, so that nobody can grab the ball while it is still carried.
        pickup->SetIsGrabbable(true);
        pickup->SetIsAttractable(true);
    }
}

}  // namespace fernwick
