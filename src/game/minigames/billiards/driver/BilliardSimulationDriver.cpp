/*
 * Plays the table's shots in a flat simulation of its own instead of the physics engine.
 * EnterEvent lists the balls, bakes the table and configures two simulations alike, one live and
 * one for previews. Fire copies the scene into the live one and holds the bodies kinematic; each
 * fixed step then advances it, acts on its events and moves the bodies after it. Balls go back to
 * physics when pocketed, when all settle or when the shot is cancelled. TryTracePreview runs the
 * other simulation ahead without touching the bodies, and BuildPreview turns its events into two
 * lines.
 */
#include "game/minigames/billiards/driver/BilliardSimulationDriver.h"

#include "engine/base/Log.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Time.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/pickups/Pickup.h"
#include "game/minigames/billiards/balls/BilliardBall.h"
#include "game/minigames/billiards/driver/BilliardSimulationConfig.h"
#include "game/minigames/billiards/driver/BilliardTableGeometry.h"
#include "game/minigames/billiards/table/BilliardLogic.h"
#include "game/spatial/sound/BilliardBallPhysicInteractAudio.h"

namespace fernwick {

namespace {
// Used for a ball that has no enabled, solid sphere collider.
constexpr float DefaultBallRadius = 0.042f;
constexpr float PocketDropSpeed = 2.5f;  ///< Metres a second: the fastest a pocketed ball goes on into the pit.
// The simulation is flat: the y of its vectors is the world's z, and height is kept apart and put
// back when a body is moved or a line is drawn.
Vec2 Plane(Vec3 world) { return {world.x, world.z}; }
Vec2 PlaneDirection(Vec3 direction) {
    const Vec2 flat(direction.x, direction.z);
    const float length = std::sqrt(flat.x * flat.x + flat.y * flat.y);
    // A direction that points almost straight up or down has no heading on the table and gives
    // zero, not a division by nearly nothing.
    return length < 1e-5f ? Vec2(0) : flat / length;
}
float Distance2(Vec2 a, Vec2 b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y)); }
float PathLength(std::span<const Vec2> points) {
    float length = 0;
    // Written as i + 1 < size because size - 1 would wrap round for an empty list. Fewer than two
    // points give a length of zero.
    for (size_t i = 0; i + 1 < points.size(); ++i) length += Distance2(points[i], points[i + 1]);
    return length;
}
/// A line drawn at the balls' height is hidden inside a ball for its first radius: a cue ball that meets another
/// closer than that to where it lies (touching it, as after a soft break) would show no line up to the contact.
bool MeetsWithinItsWidth(Vec2 cueAtContact, Vec2 cueStart, float radius) {
    return Distance2(cueAtContact, cueStart) < radius;
}
/// Whether an event of the cue ball, followed on past a ball that it lay against, ends its line: its pocket, its
/// second rail contact, or a ball contact once it has left its own width (those within it are the touching balls'
/// exchange at the start).
bool EndsFollowedCueLine(const BilliardSimEvent& event, int cue, Vec2 cueStart, float radius, int& rails) {
    // Expects events of the cue ball only, since every rail hit passed in is counted in rails,
    // whichever ball it names.
    switch (event.Type) {
        case BilliardSimEventType::BallHitRail: return ++rails >= 2;
        case BilliardSimEventType::BallPocketed: return true;
        case BilliardSimEventType::BallsCollided:
            return !MeetsWithinItsWidth(event.BallIndex == cue ? event.BallCenter : event.OtherCenter, cueStart,
                                        radius);
    }
    return true;
}
}  // namespace

void BilliardSimulationDriver::Describe(Schema<BilliardSimulationDriver>& schema) {
    schema.Required("config", &BilliardSimulationDriver::_config);
}

void BilliardSimulationDriver::Inject(Container& services) { services.Fill(_persistentUpdateService); }

void BilliardSimulationDriver::Awake() {
    _billiardLogic = GetComponent<BilliardLogic>();
    _geometry = GetComponent<BilliardTableGeometry>();
    _liveEvents.reserve(32);
    _previewEvents.reserve(32);
    _traceEvents.reserve(MaxTraceEvents);
    _captured.reserve(32);
    _previewCaptured.reserve(32);
    _cueBuild.reserve(64);
    _objectBuild.reserve(32);
}

void BilliardSimulationDriver::OnEnable() {
    // The step stays registered for as long as the component is enabled; PhysicsStep returns at
    // once while no shot runs.
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Fixed,
                                             {this, &BilliardSimulationDriver::PhysicsStep}, _updateHandle, true);
}

void BilliardSimulationDriver::OnDisable() {
    if (_persistentUpdateService) _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Fixed, _updateHandle);
}

float BilliardSimulationDriver::ResolveWorldRadius(const BilliardBall& ball) {
    for (const Ref<SphereCollider>& sphere : ball.GetComponentsInChildren<SphereCollider>()) {
        if (!sphere->IsEnabled() || sphere->IsTrigger()) continue;
        const Vec3 scale = sphere->Owner().WorldScale();
        // A sphere must cover its widest axis, so the largest scale counts, whatever its sign: a
        // radius of 0.5 under a scale of (0.08, -0.08, 0.08) gives 0.04.
        return sphere->Radius() * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    }
    return DefaultBallRadius;
}

void BilliardSimulationDriver::EnterEvent() {
    _isEventActive = true;
    _isRunning = false;
    _stepSeconds = Time::FixedStep;
    _sceneBalls = _billiardLogic ? _billiardLogic->AllBilliardBalls() : std::vector<Ref<BilliardBall>>{};
    // Radii and audio are kept in step with _sceneBalls by index. A missing ball keeps its empty
    // slot, so the indices stored at capture stay right.
    _sceneBallRadius.assign(_sceneBalls.size(), 0);
    _sceneBallAudio.assign(_sceneBalls.size(), nullptr);
    for (size_t i = 0; i < _sceneBalls.size(); ++i) {
        if (!_sceneBalls[i]) continue;
        _sceneBallRadius[i] = ResolveWorldRadius(*_sceneBalls[i]);
        _sceneBallAudio[i] = _sceneBalls[i]->GetComponent<BilliardBallPhysicInteractAudio>();
    }
    const BilliardSimulationConfig& config = *_config;
    // Baking must come before Configure, which takes the baked rails, pockets and bounds. Whether
    // it worked is kept in _geometryReady, which Fire and TryTracePreview check first.
    _geometry->Bake(config.pocketCaptureRadius, config.tableBoundsMargin, config.railRestitution);
    _geometryReady = _geometry->IsBaked();
    // Both simulations get the same table and settings, so that a preview follows the same rules
    // as the shot it foretells.
    for (BilliardSimulation* sim : {&_liveSim, &_previewSim}) {
        sim->Configure(_geometry->RailSegments(), _geometry->RailBoxes(), _geometry->Pockets(),
                       _geometry->TableBounds(), config.ballRestitution, config.railRestitution,
                       config.railEndExtension, config.stopSpeed, config.rollingFriction,
                       config.maxImpactEventsPerStep);
    }
}

// Fills the target with the balls in play, all at rest, and returns the cue ball's index there, or
// -1 when it is inactive, scored or off the table. Fire and the preview share it, each with its
// own list.
int BilliardSimulationDriver::CaptureSceneState(BilliardSimulation& target, std::vector<CapturedBall>& captureList) {
    target.ClearBalls();
    captureList.clear();
    int cue = -1;
    const Rect& bounds = _geometry->TableBounds();
    const BilliardSimulationConfig& config = *_config;
    for (size_t i = 0; i < _sceneBalls.size(); ++i) {
        const Ref<BilliardBall>& ball = _sceneBalls[i];
        if (!ball || !ball->Owner().IsActive() || ball->IsScored()) continue;
        const Vec3 p = ball->Owner().Position();
        // The bounds lie flat, so their y and height run along the world's z. The lower edges are
        // inside and the upper ones outside.
        if (p.x < bounds.x || p.x >= bounds.x + bounds.width || p.z < bounds.y || p.z >= bounds.y + bounds.height)
            continue;
        const float drag = ball->IsPlayBall() ? config.cueBallDrag : config.objectBallDrag;
        // PlayHit, ReleaseBallToPhysics and DropIntoPocket use the simulation's index directly as
        // a place in the capture list. That holds only while AddBall numbers balls from zero in
        // order and each accepted ball is pushed to the list right away.
        const int index = target.AddBall(Plane(p), Vec2(0), _sceneBallRadius[i], drag, int(i));
        if (index < 0) break;
        captureList.push_back({.SceneIndex = int(i), .SimIndex = index, .Height = p.y});
        if (ball->IsPlayBall()) cue = index;
    }
    target.SanitizeOverlaps();
    return cue;
}

RigidBody* BilliardSimulationDriver::BodyOf(const CapturedBall& entry) const {
    const Ref<BilliardBall>& ball = _sceneBalls[static_cast<size_t>(entry.SceneIndex)];
    return ball && ball->Rigidbody() ? ball->Rigidbody().Get() : nullptr;
}

void BilliardSimulationDriver::Hold(const CapturedBall& entry) {
    const Ref<BilliardBall>& ball = _sceneBalls[static_cast<size_t>(entry.SceneIndex)];
    // Claim and release both go through the arbiter with this driver as the holder, so a release
    // here gives up the driver's own claim. A ball without a pickup is not held.
    if (ball && ball->GetPickup()) {
        ball->GetPickup()->Arbiter().Claim(this, {.reason = PickupHolding::Carried, .mode = BodyMode::Kinematic});
    }
}

void BilliardSimulationDriver::Fire(Vec3 direction, float speed) {
    if (!_isEventActive || _isRunning) return;
    if (!_geometryReady) {
        Log::Error("[BilliardSimulationDriver] geometry not baked; cannot fire.");
        return;
    }
    if (direction.x * direction.x + direction.z * direction.z < MinDirection) return;
    // A ball still popping back into the rack is whole and free first, so that it is not handed back held.
    for (const Ref<BilliardBall>& ball : _sceneBalls) {
        if (ball) ball->FinishPop();
    }
    // The capture comes before any body is held, so a failure here leaves the balls untouched by
    // the driver.
    _cueSimIndex = CaptureSceneState(_liveSim, _captured);
    if (_cueSimIndex < 0) {
        Log::Error("[BilliardSimulationDriver] cue ball not captured; cannot fire.");
        return;
    }
    // Only the horizontal part of the aim counts, and the speed is applied in full: (3, 1, 4) at
    // speed 2 gives (1.2, 1.6) on the plane.
    _liveSim.SetVelocity(_cueSimIndex, PlaneDirection(direction) * speed);
    for (CapturedBall& entry : _captured) {
        RigidBody* body = BodyOf(entry);
        entry.Released = false;
        if (!body) continue;
        // The body's own setting is noted before interpolation is forced on; ReleaseBallToPhysics
        // restores it.
        entry.PriorInterpolation = body->Interpolates();
        Hold(entry);
        body->SetInterpolate(true);
    }
    _isRunning = true;
}

void BilliardSimulationDriver::PhysicsStep(float) {
    if (!_isRunning) return;
    for (const CapturedBall& entry : _captured) {
        RigidBody* body = BodyOf(entry);
        // If something else has made a ball dynamic during the shot, it is claimed again before
        // the step, or physics and the simulation would both move it.
        if (!entry.Released && body && !body->IsKinematic()) Hold(entry);
    }
    _liveSim.Step(_stepSeconds, _liveEvents);
    // Events are handled before the bodies are moved: a ball pocketed in this step is then already
    // released, and the loop below leaves it to physics.
    for (const BilliardSimEvent& event : _liveEvents) {
        switch (event.Type) {
            case BilliardSimEventType::BallPocketed: DropIntoPocket(event); break;
            case BilliardSimEventType::BallHitRail: PlayHit(event.BallIndex, event.ImpactSpeed, true); break;
            case BilliardSimEventType::BallsCollided:
                PlayHit(event.BallIndex, event.ImpactSpeed, false);
                PlayHit(event.OtherIndex, event.ImpactSpeed, false);
                break;
        }
    }
    for (const CapturedBall& entry : _captured) {
        RigidBody* body = BodyOf(entry);
        const BilliardSimBall ball = _liveSim.GetBall(entry.SimIndex);
        if (entry.Released || !body || !ball.Active) continue;
        // The height from the capture is kept for the whole shot, since the simulation knows none.
        body->MovePosition({ball.Position.x, entry.Height, ball.Position.y});
        ApplyRoll(*body, ball);
    }
    if (_liveSim.IsSettled()) {
        // Bodies take their last simulated positions first and are handed over afterwards, so that
        // none is left a step behind.
        ReleaseAllRemaining();
        _isRunning = false;
    }
}

void BilliardSimulationDriver::PlayHit(int simIndex, float impactSpeed, bool isRail) {
    // An index outside the capture is ignored, so an event without a second ball cannot reach past
    // the list.
    if (simIndex < 0 || simIndex >= int(_captured.size())) return;
    const Ref<BilliardBallPhysicInteractAudio>& audio =
        _sceneBallAudio[static_cast<size_t>(_captured[static_cast<size_t>(simIndex)].SceneIndex)];
    if (!audio) return;
    if (isRail) {
        audio->PlaySimulatedRailHit(impactSpeed);
    } else {
        audio->PlaySimulatedBallHit(impactSpeed);
    }
}

void BilliardSimulationDriver::ReleaseBallToPhysics(int simIndex) {
    if (simIndex < 0 || simIndex >= int(_captured.size())) return;
    CapturedBall& entry = _captured[static_cast<size_t>(simIndex)];
    if (entry.Released) return;
    const Ref<BilliardBall>& ball = _sceneBalls[static_cast<size_t>(entry.SceneIndex)];
    // The hold must go before the speeds are set below. A body still kinematic after it, perhaps
    // claimed by another holder, gets no speeds.
    if (ball && ball->GetPickup()) ball->GetPickup()->Arbiter().Release(this);
    if (RigidBody* body = BodyOf(entry)) {
        body->SetInterpolate(entry.PriorInterpolation);
        if (!body->IsKinematic()) {
            // The ball leaves with its simulated velocity, so one released in mid-roll carries on;
            // its spin starts from zero.
            const Vec2 v = _liveSim.GetBall(entry.SimIndex).Velocity;
            body->SetVelocity({v.x, 0, v.y});
            body->SetAngularVelocity(Vec3(0));
        }
    }
    // Marks the ball as done, so that later steps and ReleaseAllRemaining pass over it and do not
    // overwrite its velocity.
    entry.Released = true;
}

void BilliardSimulationDriver::DropIntoPocket(const BilliardSimEvent& event) {
    if (event.BallIndex < 0 || event.BallIndex >= int(_captured.size())) return;
    const CapturedBall& entry = _captured[static_cast<size_t>(event.BallIndex)];
    if (entry.Released) return;
    // Released first because the throw below needs a dynamic body, and because the release sets a
    // velocity of its own, which the throw then replaces.
    ReleaseBallToPhysics(event.BallIndex);
    RigidBody* body = BodyOf(entry);
    if (!body || body->IsKinematic()) return;
    // The simulation's cushions end without corners, so a ball caught in a pocket's mouth may be on its way into the
    // corner of a cushion's box there, and one driven hard would cross the pit in a step and ride up its back: let go
    // as it came, it springs back out onto the cloth. It goes on from where it was caught, straight for the middle of
    // the pocket, no faster than the pit can stop it.
    body->Teleport({{event.BallCenter.x, entry.Height, event.BallCenter.y}, body->Rotation()});
    const Vec2 way = event.OtherCenter - event.BallCenter;
    const float length = Distance2(event.OtherCenter, event.BallCenter);
    const float speed = std::min(event.ImpactSpeed, PocketDropSpeed);
    // For a pocket event OtherCenter is the pocket's middle. With a way of (0.03, 0.04), its
    // length is 0.05; an impact speed of 4 is capped at 2.5, the factor is 50 and the velocity
    // (1.5, 2). A ball caught at the very middle has no way to go and keeps the velocity from its
    // release.
    if (length > 1e-4f) body->SetVelocity(Vec3(way.x, 0, way.y) * (speed / length));
}

void BilliardSimulationDriver::ReleaseAllRemaining() {
    for (size_t k = 0; k < _captured.size(); ++k) {
        if (!_captured[k].Released) ReleaseBallToPhysics(int(k));
    }
}

void BilliardSimulationDriver::ApplyRoll(RigidBody& body, const BilliardSimBall& ball) const {
    const float speed = std::sqrt(ball.Velocity.x * ball.Velocity.x + ball.Velocity.y * ball.Velocity.y);
    // A ball at rest has no axis to normalise, and a radius near zero would blow up the angle.
    if (speed < 0.001f || ball.Radius < 1e-4f) return;
    // The axis lies flat and square to the motion: a ball moving along +x turns about -z, so its
    // top goes forward.
    const Vec3 axis = Normalized(Vec3(ball.Velocity.y, 0, -ball.Velocity.x));
    // Rolling without slipping turns the ball by distance over radius: 1 m/s for 0.02 s on a
    // radius of 0.04 is 0.5 radians, about 28.6 degrees.
    const float degrees = speed * _stepSeconds / ball.Radius * RadToDeg;
    // Multiplying from the left turns the ball about a world axis, however it already lies.
    body.MoveRotation(AngleAxis(degrees, axis) * body.Rotation());
}

void BilliardSimulationDriver::CancelShot() {
    if (!_isRunning) return;
    // The balls keep the velocities they had in the simulation, so a cancelled shot rolls on under
    // physics and does not freeze.
    ReleaseAllRemaining();
    _isRunning = false;
}

void BilliardSimulationDriver::ExitEvent() {
    // Must run before the clearing below, because the release still reads the capture list and the
    // live simulation.
    CancelShot();
    _isEventActive = false;
    _captured.clear();
    _liveSim.ClearBalls();
    _previewSim.ClearBalls();
}

bool BilliardSimulationDriver::TryTracePreview(Vec3 cueWorldPosition, Vec3 aimDirection, float traceSpeed,
                                               float cueLineLength, float objectLineLength,
                                               BilliardPreviewResult& result) {
    // Reset before any check, so that a false return leaves an empty result and not the last aim's
    // lines. True means that a trace was made, not that a ball is struck.
    result.Reset();
    if (!_isEventActive || !_geometryReady) return false;
    if (aimDirection.x * aimDirection.x + aimDirection.z * aimDirection.z < 1e-6f) return false;
    const int cue = CaptureSceneState(_previewSim, _previewCaptured);
    if (cue < 0) return false;
    _previewSim.SetVelocity(cue, PlaneDirection(aimDirection) * traceSpeed);
    // The start is read back from the simulation because SanitizeOverlaps runs at the end of the
    // capture. Of cueWorldPosition only the height is used.
    const Vec2 cueStart = _previewSim.GetBall(cue).Position;
    _traceEvents.clear();
    // The trace uses the same step as the shot: 2 s in steps of 0.25 s would be 8 steps. The floor
    // on the step avoids a division by zero, and a quotient that is not finite gives no steps.
    const float quotient = _config->previewTraceSeconds / std::max(_stepSeconds, 0.001f);
    const int steps = std::isfinite(quotient) ? int(std::ceil(quotient)) : 0;
    int object = -1;
    int contactStep = -1;
    float cueTravel = 0;
    float objectTravel = 0;
    Vec2 cuePrev = cueStart;
    Vec2 objectPrev(0);
    // Once the struck ball's line has met what ends it, the steps after would add nothing to either line; into the
    // rack at full speed they are the dearest of the trace.
    int objectRails = 0;
    bool objectLineEnded = false;
    // A cue ball that meets a ball it touches has no line up to the contact; its line shows instead where it goes
    // off to after the hit, so the trace follows it on past the contact as well.
    const float cueRadius = _previewSim.GetBall(cue).Radius;
    int cueRails = 0;
    bool followCue = false;
    bool cueLineEnded = false;
    const auto byCue = [&](const BilliardSimEvent& event) {
        return event.BallIndex == cue || (event.Type == BilliardSimEventType::BallsCollided && event.OtherIndex == cue);
    };
    for (int i = 0; i < steps; ++i) {
        _previewSim.Step(_stepSeconds, _previewEvents);
        for (const BilliardSimEvent& event : _previewEvents) {
            if (int(_traceEvents.size()) >= MaxTraceEvents) break;
            _traceEvents.push_back(event);
            if (object < 0) {
                // Rail hits are counted before the contact too, since a cue ball that has come off
                // a cushion is not one that started against the struck ball.
                if (event.Type == BilliardSimEventType::BallHitRail && event.BallIndex == cue) ++cueRails;
                if (event.Type == BilliardSimEventType::BallsCollided && byCue(event)) {
                    const bool first = event.BallIndex == cue;
                    object = first ? event.OtherIndex : event.BallIndex;
                    // This is the struck ball's place at the end of the step, so its travel is
                    // measured from there and not from the exact contact.
                    objectPrev = _previewSim.GetBall(object).Position;
                    contactStep = i;
                    followCue = cueRails == 0 &&
                                MeetsWithinItsWidth(first ? event.BallCenter : event.OtherCenter, cueStart, cueRadius);
                }
                // The contact itself must not reach the tests below, where it would end the struck
                // ball's line as soon as it began.
                continue;
            }
            const bool byObject = event.BallIndex == object;
            // These endings match those in BuildPreview: another ball, a pocket or the second
            // cushion. The count rises only for the struck ball's own rail hits, because the
            // conditions before it stop the evaluation.
            if ((event.Type == BilliardSimEventType::BallsCollided && (byObject || event.OtherIndex == object)) ||
                (event.Type == BilliardSimEventType::BallPocketed && byObject) ||
                (event.Type == BilliardSimEventType::BallHitRail && byObject && ++objectRails >= 2))
                objectLineEnded = true;
            if (followCue && byCue(event) && EndsFollowedCueLine(event, cue, cueStart, cueRadius, cueRails))
                cueLineEnded = true;
        }
        const bool cueLineDone = !followCue || cueLineEnded;
        if (_previewSim.IsSettled() || int(_traceEvents.size()) >= MaxTraceEvents || (objectLineEnded && cueLineDone))
            break;
        const Vec2 cueNow = _previewSim.GetBall(cue).Position;
        cueTravel += Distance2(cueNow, cuePrev);
        cuePrev = cueNow;
        if (object < 0) {
            // Once the cue ball has run the whole length of its line without a contact, further
            // steps would only be trimmed away.
            if (cueTravel >= cueLineLength) break;
        } else {
            // The trace gets at most 30 steps after the contact: with a contact in step 10 it
            // stops in step 40.
            if (i - contactStep > 29) break;
            const Vec2 objectNow = _previewSim.GetBall(object).Position;
            objectTravel += Distance2(objectNow, objectPrev);
            objectPrev = objectNow;
            if ((objectLineEnded || objectTravel >= objectLineLength) && (cueLineDone || cueTravel >= cueLineLength))
                break;
        }
    }
    BuildPreview(result, cue, cueStart, cueWorldPosition.y, cueLineLength, objectLineLength);
    return true;
}

void BilliardSimulationDriver::BuildPreview(BilliardPreviewResult& result, int cue, Vec2 cueStart, float height,
                                            float cueLineLength, float objectLineLength) {
    _cueBuild.clear();
    _cueBuild.push_back(cueStart);
    const float cueRadius = _previewSim.GetBall(cue).Radius;
    int rails = 0;
    int object = -1;
    Vec2 objectStart(0);
    Vec2 cueAtContact(0);
    size_t contactAt = 0;
    bool ended = false;
    // The lines are built from events and not from positions at each step, so that corners sit
    // exactly where the balls met something; between events a straight segment is enough.
    for (size_t k = 0; k < _traceEvents.size() && !ended; ++k) {
        const BilliardSimEvent& event = _traceEvents[k];
        if (event.Type == BilliardSimEventType::BallHitRail && event.BallIndex == cue) {
            _cueBuild.push_back(event.BallCenter);
            ended = ++rails >= 2;
        } else if (event.Type == BilliardSimEventType::BallPocketed && event.BallIndex == cue) {
            _cueBuild.push_back(event.BallCenter);
            ended = true;
        } else if (event.Type == BilliardSimEventType::BallsCollided &&
                   (event.BallIndex == cue || event.OtherIndex == cue)) {
            const bool first = event.BallIndex == cue;
            const Vec2 c = first ? event.BallCenter : event.OtherCenter;
            _cueBuild.push_back(c);
            // Followed on past a ball it lay against, the cue ball can be met again at once by that ball, sent back
            // by the balls behind it: the line goes on until it has left the ball's width.
            ended = !result.HasBallContact || !MeetsWithinItsWidth(c, cueStart, cueRadius);
            // Only a contact made before any cushion starts the second line. After a cushion, the
            // first ball contact just ends the cue ball's line, and the result reports no contact.
            if (rails == 0 && !result.HasBallContact) {
                result.ContactPoint = {c.x, height, c.y};
                result.HasBallContact = true;
                object = first ? event.OtherIndex : event.BallIndex;
                objectStart = first ? event.OtherCenter : event.BallCenter;
                cueAtContact = c;
                contactAt = k;
                // Met within its own width, the line goes on with where the cue ball goes after the hit.
                ended = !MeetsWithinItsWidth(c, cueStart, cueRadius);
            }
        }
    }
    // With nothing to end it, the line runs to where the cue ball stood when the trace stopped.
    if (!ended) _cueBuild.push_back(_previewSim.GetBall(cue).Position);
    result.CuePathCount = TrimPath(_cueBuild, cueLineLength, height, result.CuePath);
    if (!result.HasBallContact) return;

    _objectBuild.clear();
    _objectBuild.push_back(objectStart);
    rails = 0;
    ended = false;
    // Starts after the contact, which also names the struck ball and would end its line at once.
    for (size_t k = contactAt + 1; k < _traceEvents.size() && !ended; ++k) {
        const BilliardSimEvent& event = _traceEvents[k];
        if (event.Type == BilliardSimEventType::BallHitRail && event.BallIndex == object) {
            _objectBuild.push_back(event.BallCenter);
            ended = ++rails >= 2;
        } else if (event.Type == BilliardSimEventType::BallPocketed && event.BallIndex == object) {
            _objectBuild.push_back(event.BallCenter);
            ended = true;
        } else if (event.Type == BilliardSimEventType::BallsCollided &&
                   (event.BallIndex == object || event.OtherIndex == object)) {
            _objectBuild.push_back(event.BallIndex == object ? event.BallCenter : event.OtherCenter);
            ended = true;
        }
    }
    // An inactive ball's position is not used as an end point.
    if (!ended && _previewSim.GetBall(object).Active) _objectBuild.push_back(_previewSim.GetBall(object).Position);
    // A struck ball that touches another passes the push straight on and hardly moves: its line would be hidden in
    // it. It shows the way the push sends it instead, along the line of centres from the cue ball.
    const Vec2 push = objectStart - cueAtContact;
    const float pushLength = Distance2(objectStart, cueAtContact);
    // With the cue ball at (0, 0), the struck ball at (0.08, 0) and a line length of 0.5, the
    // replacement runs from (0.08, 0) to (0.58, 0). Centres that coincide give no direction, so
    // the short line is kept.
    if (PathLength(_objectBuild) < _previewSim.GetBall(object).Radius && pushLength > 1e-6f) {
        _objectBuild.clear();
        _objectBuild.push_back(objectStart);
        _objectBuild.push_back(objectStart + push / pushLength * objectLineLength);
    }
    result.ObjectPathCount = TrimPath(_objectBuild, objectLineLength, height, result.ObjectPath);
}

int BilliardSimulationDriver::TrimPath(std::span<const Vec2> points, float maxLength, float height,
                                       std::span<Vec3> output) {
    // Returns how many points were written; the rest of the output is left as it was, so readers
    // must go by the count.
    if (points.empty() || output.empty()) return 0;
    output[0] = {points[0].x, height, points[0].y};
    if (points.size() < 2 || output.size() < 2) return 1;
    float travelled = 0;
    int count = 1;
    for (size_t j = 0; j + 1 < points.size() && size_t(count) < output.size(); ++j) {
        const Vec2 segment = points[j + 1] - points[j];
        const float length = std::sqrt(segment.x * segment.x + segment.y * segment.y);
        // Points that coincide are skipped: they add nothing to the line, and the division below
        // needs a length.
        if (length < 1e-6f) continue;
        // The segment that reaches the limit is cut there. Points (0, 0), (3, 0), (3, 4) with a
        // length of 5 give (0, 0), (3, 0), (3, 2) and a count of 3.
        if (travelled + length >= maxLength) {
            const Vec2 end = points[j] + segment / length * (maxLength - travelled);
            output[static_cast<size_t>(count)] = {end.x, height, end.y};
            return count + 1;
        }
        output[static_cast<size_t>(count)] = {points[j + 1].x, height, points[j + 1].y};
        ++count;
        travelled += length;
    }
    return count;
}

}  // namespace fernwick
