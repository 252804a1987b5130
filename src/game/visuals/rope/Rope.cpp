/*
 * Runs a rope's frame as a hand-over between the main thread and the worker jobs. The particle
 * arrays are sized once from the spawn curve. From then on UpdateRope applies feedback, prepares
 * contacts and couplings and schedules a step, and LateUpdate waits for it, queries colliders and
 * renders. `_computingSimulationFrame` says who holds the particles, so code that touches them
 * completes the frame first. A split starts two new ropes from stretches of the old particles.
 */
#include "game/visuals/rope/Rope.h"

#include "engine/jobs/Jobs.h"
#include "engine/physics/Physics.h"
#include "game/visuals/rope/TasselManager.h"
#include "game/visuals/rope/simulation/SimulateRopeJob.h"

namespace fernwick {

void Rope::Describe(Schema<Rope>& schema) {
    schema.Field("ropeRenderer", &Rope::_ropeRenderer)
        .Field("radius", &Rope::_radius)
        .Field("isLoop", &Rope::_isLoop)
        .Field("spawnPoints", &Rope::_spawnPoints)
        .Field("ropePreProcessors", &Rope::_ropePreProcessors)
        .Field("simulation", &Rope::_simulation)
        .Field("collisions", &Rope::_collisions);
}

void Rope::OnEnable() {
    _rest.Wake();
    // A rope with fewer than two spawn points is not registered, and so takes no steps.
    if (Initialize()) TasselManager::Instance().RegisterRope(*this);
}

void Rope::OnDisable() {
    if (TasselManager::HasInstance()) TasselManager::Instance().RemoveRope(*this);
    // The job works on this rope's particles, so it has to end before the rope can go away.
    CompleteFrame();
    _simulationDisabledPrevFrame = true;
}

bool Rope::Initialize() {
    // With too few points this stays false, so a later call tries again once points have been
    // added.
    if (_initialized || _spawnPoints.size() < 2) return _initialized;
    // Set before the work, because ResetToSpawnCurve below comes back here through Particles() and
    // would otherwise recurse without end.
    _initialized = true;

    const float length = RopeCurves::GetLengthOfCurve(WorldSpawnCurve());
    // At 10 segments to the metre, 2.57 m gives 25 segments, 26 particles and a spacing of 0.1028
    // m. The floor of 1 keeps a very short rope from dividing by zero.
    const int segments = Max(FloorToInt(length * _simulation.resolution), 1);
    _measurements = {length, 0, segments, segments + 1, length / static_cast<float>(segments)};
    _nativeRope.positions.resize(_measurements.particleCount);
    _nativeRope.particleSettings.resize(_measurements.particleCount);
    ResetToSpawnCurve();
    // Measured again from the particles, which can cut the corners of the spawn curve and come out
    // shorter.
    _measurements.realCurveLength = RopeCurves::GetLengthOfCurve(_nativeRope.positions);

    if (_ropeRenderer) _ropeRenderer->Initialize(*this);
    for (IRopeUpdatePreProcessor* processor : _ropePreProcessors) {
        if (processor) processor->Initialize(*this);
    }
    return true;
}

std::vector<Vec3> Rope::WorldSpawnCurve() const {
    std::vector<Vec3> curve;
    for (const Vec3& point : _spawnPoints) curve.push_back(Owner().TransformPoint(point));
    return curve;
}

void Rope::ResetToSpawnCurve() {
    if (Particles().Count() == 0) return;
    _rest.Wake();
    RopeCurves::GetPointsAlongCurve(WorldSpawnCurve(), _measurements.particleSpacing, _nativeRope.positions);
    // Velocity is the gap between the two arrays, so equal arrays put the rope at a standstill.
    _nativeRope.prevPositions = _nativeRope.positions;
}

JobHandle Rope::UpdateRope(JobHandle handle) {
    if (!_simulation.enabled) {
        _simulationDisabledPrevFrame = true;
        // Handing back the same handle keeps the chain whole for whatever is scheduled next.
        return handle;
    }
    // Pre-processors use the guarded accessors, which throw while a step is still marked as
    // running.
    CompleteFrame();
    // By index: a processor may insert another.
    for (size_t i = 0; i < _ropePreProcessors.size(); ++i) {
        if (IRopeUpdatePreProcessor* processor = _ropePreProcessors[i]) processor->PreProcessRope(*this);
    }
    // Asked after the pre-processors, since a coupling that they queue has to end the rest in this
    // very frame.
    if (_rest.IsResting()) {
        if (_couplings.IsEmpty() && _rest.StaysAtRest(_nativeRope, CollisionLayers(), _collisions.enabled))
            return handle;
        _rest.Wake();
    }
    // Couplings and contacts gathered before a pause are out of date, so the first step after it
    // drops them.
    if (std::exchange(_simulationDisabledPrevFrame, false)) {
        _couplings.Clear(_nativeRope);
        _contacts.Clear();
    }
    Owner().SetPosition(_nativeRope.positions.front());

    // Feedback comes from what the last step left behind, so it is applied before planes and
    // targets are made for the next.
    if (_collisions.influenceRigidbodies) _contacts.ApplyFeedback(ImpulseScale());
    _couplings.ApplyFeedback(_nativeRope, ImpulseScale());
    _contacts.BuildPlanes(_nativeRope);
    _couplings.Prepare(_nativeRope);
    return Schedule(handle);
}

float Rope::ImpulseScale() const {
    const float particleMass =
        _simulation.massPerMeter * _measurements.realCurveLength / static_cast<float>(_measurements.particleCount);
    // A 2 m rope with default settings has 0.4 kg / 21 = 0.019 kg a particle. With a step of 0.02
    // s and 4 * 2 passes the scale is 0.019 / 0.16 = 0.12. The Max keeps zero passes from dividing
    // by zero.
    return particleMass /
           (Time::FixedStep * static_cast<float>(Max(_simulation.substeps * _simulation.solverIterations, 1)));
}

JobHandle Rope::Schedule(JobHandle handle) {
    _ropesToCollide.clear();
    for (const Rope* other : _collisions.ropesToCollide) {
        if (other) _ropesToCollide.push_back(&other->_nativeRope);
    }
    // The loss is passed on as what remains: 0.0025 keeps 0.9975 of the speed in each substep,
    // about 0.99 after four.
    const SimulateRopeJob job{
        .rope = _nativeRope,
        .ropesToCollide = _ropesToCollide,
        .collisionPlanes = _contacts.Planes(),
        .particleTargets = _couplings.Targets(),
        .isChanged = _isChanged,
        .deltaTime = Time::FixedStep,
        .externalAcceleration = _simulation.gravity.value_or(Physics::Gravity()) * _simulation.gravityMultiplier,
        .energyKept = 1 - _simulation.energyLoss,
        .isLoop = _isLoop,
        .substeps = _simulation.substeps,
        .solverIterations = _simulation.solverIterations,
        .stiffness = _simulation.stiffness,
        .desiredSpacing = _measurements.particleSpacing * _simulation.lengthMultiplier,
        .radius = _radius + _collisions.collisionMargin,
        .selfRadius = _collisions.selfCollision ? _collisions.selfCollisionRadius : 0,
        .friction = _collisions.friction,
    };
    // Raised before the assigners run, so that one which reaches for the guarded particles gets an
    // exception and not a data race.
    _computingSimulationFrame = true;
    _simulationFrameHandle = Jobs::Schedule(job, handle);
    for (IRopeJobAssigner* assigner : _jobsToAssign) {
        // Each extra job waits for the one before, so completing the last handle completes them
        // all.
        if (assigner) _simulationFrameHandle = assigner->ScheduleRopeJob(*this, _simulationFrameHandle);
    }
    return _simulationFrameHandle;
}

void Rope::CompleteFrame() {
    if (std::exchange(_computingSimulationFrame, false)) _simulationFrameHandle.Complete();
}

void Rope::LateUpdate() {
    // No step was scheduled, so the particles have not moved and the renderer has nothing new to
    // show.
    if (!_computingSimulationFrame) return;
    CompleteFrame();
    if (_collisions.enabled) {
        // Queried on the positions just computed; the planes are built from this in the next
        // update.
        _contacts.Query(_nativeRope, Max(_collisions.stride, 1), _radius + _collisions.collisionMargin,
                        CollisionLayers());
    }
    if (MayRest()) {
        _rest.AfterStep(_nativeRope, RopeContacts::Reach(_radius + _collisions.collisionMargin), CollisionLayers(),
                        _collisions.enabled);
    }
    if (_ropeRenderer) _ropeRenderer->UpdateRender(*this);
}

std::array<Ref<Rope>, 2> Rope::SplitAt(int particleIndex) {
    if (!Initialize() || std::exchange(_wasSplit, true)) return {};
    CompleteFrame();
    // The pieces are cloned from this object afterwards, so the code counts on destruction taking
    // effect later and not within the call.
    Owner().Destroy();
    // Ten particles cut after 3 give 0 to 3 and 4 to 9; the segment between 3 and 4 disappears.
    return {MakePiece(0, particleIndex, "_split0"), MakePiece(particleIndex + 1, _nativeRope.Count() - 1, "_split1")};
}

Ref<Rope> Rope::MakePiece(int first, int last, std::string_view suffix) {
    if (first < 0 || last <= first || last >= _nativeRope.Count()) return nullptr;

    // Copied under a switched-off parent, so that it does not spawn before it has its own curve.
    SceneObject& workshop = SceneObject::Create("Rope split");
    workshop.SetActive(false);
    workshop.Destroy();
    SceneObject& copy = Owner().Clone(&workshop);
    copy.SetName(fmt::format("{}{}", Owner().Name(), suffix));
    // With a neutral pose the world positions below can serve as spawn points in the object's
    // space.
    copy.SetLocalPose({});
    copy.SetLocalScale(Vector::One);

    Rope& piece = *copy.GetComponent<Rope>();
    const int count = last - first + 1;
    const Vec3 start = _nativeRope.positions[first];
    // Uses the particle count, not the segments, so that rounding down loses none: 8 of 21
    // particles on 2 m give 0.76 m, hence 7 segments and 8 particles at the default resolution.
    const float length =
        _measurements.realCurveLength * static_cast<float>(count) / static_cast<float>(_nativeRope.Count());
    piece._isLoop = false;
    // A straight line is enough, as it only sets the count and spacing; the real positions are
    // copied in below.
    piece._spawnPoints = {start, start + Direction(start, _nativeRope.positions[last]) * length};
    // Leaving the switched-off parent lets the piece wake up, now with its own curve.
    copy.SetParent(nullptr);

    for (int i = 0; i < Min(count, piece.Particles().Count()); ++i) {
        piece._nativeRope.positions[i] = _nativeRope.positions[first + i];
        // Copying the previous positions as well lets each piece keep its motion.
        piece._nativeRope.prevPositions[i] = _nativeRope.prevPositions[first + i];
    }
    // Told last, when the particles are in place. The indices and measurements are those of the
    // old rope.
    for (IRopeSplitListener* listener : copy.GetComponents<IRopeSplitListener>())
        listener->OnRopeSplit({first, last, _measurements});
    return piece;
}

}  // namespace fernwick
