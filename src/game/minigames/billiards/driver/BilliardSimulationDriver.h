#pragma once

#include "engine/physics/RigidBody.h"
#include "game/core/update/UpdateHandle.h"
#include "game/minigames/billiards/driver/BilliardPreviewResult.h"
#include "game/minigames/billiards/simulation/BilliardSimulation.h"

namespace fernwick {

class BilliardBall;
class BilliardBallPhysicInteractAudio;
class BilliardLogic;
class BilliardTableGeometry;
class PersistentUpdateService;
struct BilliardSimulationConfig;

/// Plays the billiards game's shots in the ball simulation rather than in the physics: it loads the table's balls,
/// sends the cue ball off, steps once a physics step, moves the balls along and hands each back to the physics when it
/// drops into a pocket or when all have stopped. A second simulation traces the aim's preview by the same rules.
class BilliardSimulationDriver final : public Component {
public:
    static void Describe(Schema<BilliardSimulationDriver>& schema);

    static constexpr int MaxTraceEvents = 256;
    static constexpr float MinDirection = 1e-6f;

    void EnterEvent();
    void ExitEvent();
    /// `direction` is in the world; its Y counts for nothing. Metres a second.
    void Fire(Vec3 direction, float speed);
    void CancelShot();
    bool TryTracePreview(Vec3 cueWorldPosition, Vec3 aimDirection, float traceSpeed, float cueLineLength,
                         float objectLineLength, BilliardPreviewResult& result);
    /// Lifts a polyline of the table's plane to one height and cuts it to a length; the number of points written.
    static int TrimPath(std::span<const Vec2> points, float maxLength, float height, std::span<Vec3> output);

    bool IsEventActive() const { return _isEventActive; }
    bool IsRunning() const { return _isRunning; }
    bool IsSettled() const { return !_isRunning; }
    const BilliardSimulation& LiveSimulation() const { return _liveSim; }
    const BilliardSimulationConfig& Config() const { return *_config; }

private:
    struct CapturedBall {
        int SceneIndex = -1;
        int SimIndex = -1;
        float Height = 0;
        bool PriorInterpolation = false;
        bool Released = false;
    };

    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    int CaptureSceneState(BilliardSimulation& target, std::vector<CapturedBall>& captureList);
    static float ResolveWorldRadius(const BilliardBall& ball);
    void PlayHit(int simIndex, float impactSpeed, bool isRail);
    void ReleaseBallToPhysics(int simIndex);
    void DropIntoPocket(const BilliardSimEvent& event);
    void ReleaseAllRemaining();
    void ApplyRoll(RigidBody& body, const BilliardSimBall& ball) const;
    void BuildPreview(BilliardPreviewResult& result, int cue, Vec2 cueStart, float height, float cueLineLength,
                      float objectLineLength);
    void PhysicsStep(float deltaTime);
    RigidBody* BodyOf(const CapturedBall& entry) const;
    void Hold(const CapturedBall& entry);

    Asset<BilliardSimulationConfig> _config;

    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<BilliardLogic> _billiardLogic;
    Ref<BilliardTableGeometry> _geometry;

    BilliardSimulation _liveSim;
    BilliardSimulation _previewSim;
    std::vector<BilliardSimEvent> _liveEvents;
    std::vector<BilliardSimEvent> _previewEvents;
    std::vector<BilliardSimEvent> _traceEvents;
    std::vector<CapturedBall> _captured;
    std::vector<CapturedBall> _previewCaptured;
    std::vector<Vec2> _cueBuild;
    std::vector<Vec2> _objectBuild;
    std::vector<Ref<BilliardBall>> _sceneBalls;
    std::vector<float> _sceneBallRadius;
    std::vector<Ref<BilliardBallPhysicInteractAudio>> _sceneBallAudio;
    int _cueSimIndex = -1;
    bool _isEventActive = false;
    bool _isRunning = false;
    bool _geometryReady = false;
    float _stepSeconds = 0.02f;
    UpdateHandle _updateHandle{this};
};

}  // namespace fernwick
