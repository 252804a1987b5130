#pragma once

#include "game/core/Game.h"
#include "game/core/update/UpdateHandle.h"

namespace fernwick {

class BowlingBall;
class DistanceCheckAgent;
class DistanceCheckArea;
class DistanceCheckSystem;
class HandsGrabber;
class PersistentUpdateService;

/// The lane's ball return. A ball that comes to rest in the pit behind the pins for a while shrinks away, reappears at
/// the head of one of the two return paths, the left and the right in turn, and rolls back along it to the bowler.
/// Balls of other lanes, or strays, go back too while few enough of the lane's own are about.
class BowlingBallsSpawner final : public Component {
public:
    static void Describe(Schema<BowlingBallsSpawner>& schema);

    /// Every time a ball enters the pit.
    Event<BowlingBall&> OnBallEnteredHideArea;

    /// Balls that entered the pit since the count was last reset.
    int ThrowedBallsCount() const { return throwedBallsCount; }
    void ResetThrowedBallsCount() { throwedBallsCount = 0; }
    int RespawnCounter() const { return respawnCounter; }
    bool IsOwnBall(const BowlingBall& ball) const;
    bool CanRespawn(const BowlingBall& ball) const;
    /// The lane's own balls that are in sight or on their way back.
    int SpawnedBallsCount() const;
    Routine RespawnBall(Ref<BowlingBall> ball);

private:
    void Inject(Container& services) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAgentEntered(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void OnAgentLeft(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void UpdateStep(float deltaTime);
    void DropFromHands(const BowlingBall& ball);
    /// Whether `ball` must wait below: another ball lies at the mouth of the return or is on its way up to it. While
    /// the game is played a stray always waits, and a stray at the mouth is sent down again to make room.
    bool IsMouthTaken(const BowlingBall& ball);
    /// Whether the bowling game holds the lane.
    bool IsGameOn() const;
    /// A ball other than `ball` lying at the mouth of the return, if any.
    Ref<BowlingBall> BallAtTheMouth(const BowlingBall& ball) const;

    std::vector<Ref<BowlingBall>> _bowlingBalls;
    Ref<DistanceCheckArea> _checkArea;
    std::vector<Ref<SceneObject>> leftSpawnerPath;
    std::vector<Ref<SceneObject>> rightSpawnerPath;
    float respawnDelay = 2;         ///< Seconds a ball must rest in the pit before it goes back.
    float respawnDuration = 2;      ///< Seconds of the way back.
    float resetRotateSpeed = 0.5f;  ///< Turns a second on the way back.
    int maxSpawnedBalls = 4;        ///< With this many of its own about, strays stay in the pit.

    Ref<DistanceCheckSystem> _distanceCheckSystem;
    Ref<HandsGrabber> _handsGrabber;
    Ref<PersistentUpdateService> _persistentUpdateService;

    struct Resting {
        Ref<BowlingBall> ball;
        float seconds = 0;
    };
    std::vector<Resting> ballsInAreaMap;  ///< In the order they came, so that returns do not depend on addresses.
    std::vector<Resting> _restingNow;     ///< What a step goes over, copied into room that it keeps.
    std::vector<Vec3> leftSpawnPoints;
    std::vector<Vec3> rightSpawnPoints;
    int respawnCounter = 0;
    int throwedBallsCount = 0;
    Ref<BowlingBall> _comingUp;  ///< The latest ball sent up the return.
    UpdateHandle _updateHandle{this};
};

}  // namespace fernwick
