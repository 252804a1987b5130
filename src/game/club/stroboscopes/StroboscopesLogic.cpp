/*
 * Each update collects the job started by the one before, shows its results, captures the heads'
 * present poses and starts the next job. The fixtures' native copies are shared with the workers,
 * so this code touches them only between completing one job and starting another. Start fills
 * those copies once; disabling stops the updates, waits for the workers and clears the beams and
 * spots.
 */
#include "game/club/stroboscopes/StroboscopesLogic.h"

#include "engine/jobs/Jobs.h"

namespace fernwick {
namespace {

using Self = StroboscopesLogic;

constexpr int FixturesPerBatch = 16;

// Rotation is not read, so a turned box still counts as lying along the world's axes.
StroboscopeUpdateJob::Surface SurfaceOf(const BoxCollider& box) { return {box.Owner().Position(), ToXz(box.Size())}; }

StroboscopeUpdateJob::Beam BeamOf(const Stroboscope& fixture, int beam) {
    const Pose& ray = fixture.RaycastOrigin(beam).LocalPose();
    // The line's pose is taken relative to the fixture but applied relative to the head, which
    // agrees only while the head is at rest. It must therefore be read before ShowResults first
    // turns a head.
    return {.localTransform = fixture.Owner().WorldToLocal() * fixture.StroboLine(beam).Owner().LocalToWorld(),
            .raycastOrigin = ray.position,
            .raycastDirection = ray.rotation * Vector::Forward};
}

}  // namespace

void StroboscopesLogic::Describe(Schema<StroboscopesLogic>& schema) {
    schema.Required("stroboLines", &Self::_stroboLines)
        .Required("stroboShadows", &Self::_stroboShadows)
        .Field("stroboHeads", &Self::_stroboHeads)
        .Required("dancePlaneCollider", &Self::_dancePlaneCollider)
        .Required("floorPlaneCollider", &Self::_floorPlaneCollider)
        .Field("shadowSize", &Self::_shadowSize);
}

void StroboscopesLogic::Start() {
    _stroboscopes = GetComponentsInChildren<Stroboscope>();
    if (_stroboscopes.empty()) throw std::invalid_argument("Managed array cannot be null or empty.");

    for (const Ref<Stroboscope>& fixture : _stroboscopes) {
        const StroboscopeSettings& settings = fixture->Settings();
        _nativeStroboscopes.push_back({.settings = settings, .rotateTime = settings.startRotateTime});
    }
    // The job keeps a span over the native copies, so that vector must be full by now and must not
    // grow later.
    _stroboscopesUpdateJob = {.stroboscopes = _nativeStroboscopes,
                              .beams = {BeamOf(*_stroboscopes.front(), 0), BeamOf(*_stroboscopes.front(), 1)},
                              .dancePad = SurfaceOf(*_dancePlaneCollider),
                              .floor = SurfaceOf(*_floorPlaneCollider),
                              .shadowSize = _shadowSize};
    RegisterRegularUpdate();
}

void StroboscopesLogic::OnDisable() {
    RemoveRegularUpdate();
    // Leaves no worker writing to the native copies while the component is disabled.
    _previousHandle.Complete();
    // Without this the last beams would stay on the renderer.
    _stroboLines->EditInstances().clear();
    _stroboShadows->EditInstances().clear();
}

void StroboscopesLogic::RegisterRegularUpdate() {
    // On the first enable Start has not yet filled the list, so Start registers instead. Later
    // enables register here.
    if (_nativeStroboscopes.empty()) return;
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &Self::UpdateStep}, _updateHandle,
                                             true);
}

void StroboscopesLogic::RemoveRegularUpdate() {
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

void StroboscopesLogic::UpdateStep(float deltaTime) {
    // Must come first, since the workers may still be writing what the next two calls read and
    // change.
    _previousHandle.Complete();
    // On the first update no job has run, so the beams and spots shown still have zero matrices.
    ShowResults();
    CapturePoses();
    _stroboscopesUpdateJob.deltaTime = deltaTime;
    const int count = static_cast<int>(_nativeStroboscopes.size());
    _previousHandle = Jobs::ParallelFor(count, FixturesPerBatch, _stroboscopesUpdateJob);
}

void StroboscopesLogic::ShowResults() {
    std::vector<DrawInstance>& lines = _stroboLines->EditInstances();
    std::vector<DrawInstance>& shadows = _stroboShadows->EditInstances();
    lines.clear();
    shadows.clear();
    if (_stroboHeads) _stroboHeads->EditInstances().clear();

    for (size_t i = 0; i < _stroboscopes.size(); ++i) {
        const NativeStroboscope& result = _nativeStroboscopes[i];
        SceneObject& head = _stroboscopes[i]->RotateCenter();
        // Set before the head's matrix is read, or the drawn head would lag behind its beams.
        head.SetLocalRotation(result.headRotation);
        if (_stroboHeads) _stroboHeads->EditInstances().push_back({.transform = head.LocalToWorld()});
        lines.insert(lines.end(), result.lines.begin(), result.lines.end());
        shadows.insert(shadows.end(), result.shadows.begin(), result.shadows.end());
    }
}

void StroboscopesLogic::CapturePoses() {
    for (size_t i = 0; i < _stroboscopes.size(); ++i) {
        const SceneObject& head = _stroboscopes[i]->RotateCenter();
        // The head's own rotation is left out because the job supplies it; including it would
        // apply the swing twice. Reading this on every update lets the fixtures follow a parent
        // that moves.
        _nativeStroboscopes[i].mount = head.Parent()->LocalToWorld() * Trs(head.LocalPosition(), IdentityRotation);
        _nativeStroboscopes[i].headScale = head.LocalScale();
    }
}

}  // namespace fernwick
