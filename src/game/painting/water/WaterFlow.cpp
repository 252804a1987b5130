/*
 * Simulates a stream as a chain of points that leave the nozzle and fall, and draws a tube around
 * them. `UpdateValve` eases the opening and calls `Rebuild`, which feeds in points, moves them in
 * a job and builds the mesh in another. `Raycast` walks the same points, so it belongs after
 * `UpdateValve` in a frame; a hit cuts the drawn stream short through a material property. `Setup`
 * makes the renderers and meshes once. While the valve stays at 0, points and mesh rest.
 */
#include "game/painting/water/WaterFlow.h"

#include <algorithm>

#include "engine/jobs/Jobs.h"
#include "engine/scene/Tweens.h"
#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {

namespace {
const PropertyId AmountId("_Amount");
const PropertyId HitDistanceId("_HitDistance");

constexpr float ValveEase = 17;       ///< Per second.
constexpr float ForceOffSpeed = 5;    ///< Per second.
constexpr float ClosedValve = 1e-4f;  ///< Easing never reaches 0 by itself, and only 0 lets the stream rest.
constexpr int CircleSegments = 8;
}  // namespace

void WaterFlow::Describe(Schema<WaterFlow>& schema) {
    schema.Field("maxParticles", &WaterFlow::_maxParticles)
        .Field("skipRaycastChecksCount", &WaterFlow::_skipRaycastChecksCount)
        .Field("valve", &WaterFlow::valve)
        .Field("flowForce", &WaterFlow::_flowForce)
        .Field("flowSize", &WaterFlow::_flowSize)
        .Field("twist", &WaterFlow::_twist)
        .Field("shape", &WaterFlow::_shape)
        .Field("targetAmount", &WaterFlow::_targetAmount)
        .Field("shakingWave", &WaterFlow::_shakingWave)
        .Field("shakingWaveLenght", &WaterFlow::_shakingWaveLenght)
        .Field("shakingSize", &WaterFlow::_shakingSize)
        .Field("shakingSizeLenght", &WaterFlow::_shakingSizeLenght)
        .Field("shakingTwist", &WaterFlow::_shakingTwist)
        .Field("shakingTwistLenght", &WaterFlow::_shakingTwistLenght)
        .Required("material", &WaterFlow::_material)
        .Field("material2", &WaterFlow::_material2)
        .Field("useInnerMesh", &WaterFlow::_useInnerMesh)
        .Field("additionalMeshesCount", &WaterFlow::_additionalMeshesCount)
        .Field("hitFx", &WaterFlow::_hitFx)
        .Field("hitFxOffset", &WaterFlow::_hitFxOffset)
        .Field("maxFxScale", &WaterFlow::_maxFxScale)
        .Field("correctDistanceThreshold", &WaterFlow::_correctDistanceThreshold)
        .Field("useActivityController", &WaterFlow::_useActivityController);
}

void WaterFlow::Inject(Container& services) { services.Fill(_updates); }

void WaterFlow::Awake() {
    if (_hitFx) hitFxObject = _hitFx->Owner();
    // Without a second material there is no inner mesh. Later code checks only this flag before it
    // uses `_material2`.
    _useInnerMesh = _useInnerMesh && _material2;
    // Each stream draws with copies, so that one stream's cut does not cut another.
    _material = _material->Clone();
    _material->SetFloat(HitDistanceId, 1);
    if (_useInnerMesh) {
        _material2 = _material2->Clone();
        _material2->SetFloat(HitDistanceId, 1);
    }
    Setup();
    _forceOffValve = _useActivityController;
}

void WaterFlow::Setup() {
    // `Rebuild` calls this every time, so that a stream updated before its `Awake` has its meshes
    // too.
    if (_isSetuped) return;
    _isSetuped = true;
    // `PopulateMesh` needs at least two points to build a tube.
    _maxParticles = std::max(_maxParticles, 2);
    if (_shape.vertices.empty()) _shape.CirclePreset(CircleSegments);
    _shapeVertices = _shape.vertices;
    // One more than the maximum, since a new point goes in before the oldest is dropped.
    _particles.reserve(static_cast<size_t>(_maxParticles + 1));

    // A stream is rebuilt every frame it pours: its lists and meshes have room from the start for the longest
    // tube, so that pouring makes no new memory.
    const size_t rings = static_cast<size_t>(_maxParticles + 1);
    const size_t ring = _shapeVertices.size();
    // Each side between two rings takes two triangles, so six indices. With 20 particles and the 9
    // points of the default circle that is 21 * 8 * 6 = 1008. The check keeps the unsigned `ring -
    // 1` from wrapping round at 0.
    const size_t indexCount = rings * (ring > 0 ? ring - 1 : 0) * 6;
    _vertices.reserve(rings * ring);
    _indices.reserve(indexCount);
    for (int index = 0; index < (_useInnerMesh ? 2 : 1); ++index) {
        MeshData room;
        room.streams[0].reserve(rings * ring * sizeof(WaterFlowVertex));
        room.indices.reserve(indexCount * sizeof(uint16_t));
        room.subMeshes.reserve(1);
        _waterMeshes[index] = std::make_shared<Mesh>(std::move(room), Owner().Name());
    }
    // A copy of its own, so that the cut which `Raycast` sets on this renderer does not reach the
    // additional meshes, which draw with `_material`.
    _meshRenderer = AddRenderer(Owner(), _material->Clone());
    if (_useInnerMesh) {
        SceneObject& inner = SceneObject::Create("inner mesh", &Owner());
        _meshRenderer2 = AddRenderer(inner, _material2);
        _meshRenderer2->SetSharedMesh(_waterMeshes[1]);
    }
    for (int index = 0; index < _additionalMeshesCount; ++index) {
        SceneObject& extra = SceneObject::Create(fmt::format("Additional mesh{}", index), &Owner());
        _additionalFilters.push_back(AddRenderer(extra, _material));
    }
    if (hitFxObject) hitFxObject->SetActive(false);
    ShowStream(false);
}

void WaterFlow::ShowStream(bool shown) {
    const auto show = [shown](const Ref<MeshRenderer>& renderer) {
        // Called in every rebuild, so it only touches renderers whose state changes.
        // `_meshRenderer2` is null without an inner mesh.
        if (renderer && renderer->IsEnabled() != shown) renderer->SetEnabled(shown);
    };
    show(_meshRenderer);
    show(_meshRenderer2);
    std::ranges::for_each(_additionalFilters, show);
}

Ref<MeshRenderer> WaterFlow::AddRenderer(SceneObject& object, const Asset<Material>& material) {
    MeshRenderer& renderer = object.GetOrAddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(material);
    renderer.SetSharedMesh(_waterMeshes[0]);
    return renderer;
}

void WaterFlow::OnActivateObject() {
    _updates->RegisterUpdate(PersistentUpdateType::Regular, {this, &WaterFlow::Tick}, _updateHandle, false);
    if (_useActivityController) _forceOffValve = false;
}

void WaterFlow::OnDeactivateObject() {
    _updates->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
    if (_useActivityController) _forceOffValve = true;
}

void WaterFlow::Tick(float deltaTime) {
    // At 5 per second the factor needs 0.2 seconds to go from 0 to 1.
    _forceOffValveValue = MoveTowards(_forceOffValveValue, _forceOffValve ? 0.0f : 1.0f, ForceOffSpeed * deltaTime);
}

void WaterFlow::UpdateValve(float targetValve, bool immediate) {
    // A frame of 0.02 seconds covers 0.34 of the way: from 0 towards 1 the valve goes to 0.34 and
    // then to about 0.56. The clamp keeps a frame longer than 1/17 of a second from overshooting
    // the target.
    const float share = immediate ? 1 : Clamp01(ValveEase * Time::DeltaTime());
    // The force-off factor applies to an immediate call as well, which falls short of the target
    // while the factor is below 1.
    valve = _forceOffValveValue * (valve + (targetValve - valve) * share);
    if (std::abs(valve) < ClosedValve) valve = 0;
    const float amount = _targetAmount * Clamp01(valve);
    _material->SetFloat(AmountId, amount);
    if (_useInnerMesh) _material2->SetFloat(AmountId, amount);
    Rebuild();
}

void WaterFlow::ForceUpdate() { Rebuild(); }

void WaterFlow::Rebuild() {
    Setup();
    // A shut stream has no thickness and would be drawn as nothing.
    ShowStream(valve != 0);
    // Lets one more rebuild through after the valve has reached 0, so the last mesh is that of the
    // shut stream.
    if (valve == 0 && _lastValve == 0) return;
    PupulateParticles();
    PopulateMesh();
    _lastValve = valve;
}

void WaterFlow::PupulateParticles() {
    const float time = Time::Now();
    // Two sines at different rates, one for pitch and one for yaw, make the jet wander instead of
    // swinging along one line. The `Lenght` fields multiply the time, so a larger value shakes
    // faster.
    const float a = std::sin(time * _shakingWaveLenght) * _shakingWave;
    const float b = std::sin(time * (_shakingWaveLenght + 1)) * _shakingWave;
    const Quat wobble = AngleAxis(b, Vector::Up) * AngleAxis(a, Vector::Right);
    const Vec3 direction = Owner().Rotation() * wobble * Vector::Forward;
    const float volume = valve * (1 + _shakingSize * std::sin(time * _shakingSizeLenght));
    const Vec3 nozzle = Owner().Position();
    const Vec3 down = Normalized(Physics::Gravity());

    if (_particles.empty()) {
        _particles.push_back({Vec3(0), nozzle, Vec3(0), volume});
        // The valve blends between straight down at 0 and the full jet at 1, so a barely open
        // stream dribbles.
        _particles.push_back({down + (direction * _flowForce - down) * Clamp01(valve), nozzle, Vec3(0), volume});
    } else if (_particles.size() > 1 && Length(_particles[1].localPosition) > _correctDistanceThreshold) {
        _particles.insert(_particles.begin() + 1, {direction * _flowForce * valve, nozzle, Vec3(0), volume});
    }
    // Drops the oldest point, at the far end of the stream.
    if (std::ssize(_particles) > _maxParticles) _particles.pop_back();
    // Written anew each time, because the nozzle may have moved and the tube has to start at it.
    _particles[0] = {Vec3(0), nozzle, Vec3(0), valve};

    const PopulateParticlesJob fall{_particles, Owner().WorldToLocal(), Physics::Gravity(), valve, Time::DeltaTime()};
    // Waits for the job, since the mesh is built from these points next.
    Jobs::ParallelFor(static_cast<int>(_particles.size()), 16, fall).Complete();
}

void WaterFlow::PopulateMesh() {
    if (_particles.size() < 2) return;
    const float twist = _twist + _shakingTwist * std::sin(Time::Now() * _shakingTwistLenght);
    // Built in place in the outer mesh, and copied into the core's room.
    MeshData& outer = _waterMeshes[0]->Edit();
    const PopulateMeshJob build{_particles, _shapeVertices, _shape.size * _flowSize, twist, &outer,
                                &_vertices, &_indices};
    // Has to be complete before the bounds are taken from the new vertices and the mesh is copied.
    Jobs::Schedule(build).Complete();
    _waterMeshes[0]->RecalculateBounds();
    if (_useInnerMesh) {
        _waterMeshes[1]->Edit() = outer;
        // The same geometry has the same bounds, so they are not worked out twice.
        _waterMeshes[1]->SetLocalBounds(_waterMeshes[0]->LocalBounds());
    }
}

bool WaterFlow::Raycast(RaycastHit& flowHit, QueryFilter filter, Ray& ray) {
    flowHit = {};
    ray = {};
    // The results are already cleared here, so the caller gets an empty hit. The cut and the hit
    // effect keep their last state.
    if (valve <= ShutValve) return false;
    if (hitFxObject) hitFxObject->SetLocalScale(_maxFxScale * Clamp01(valve));

    const int count = static_cast<int>(_particles.size());
    float total = 0;
    for (int i = 1; i < count; ++i) total += Distance(_particles[i].position, _particles[i - 1].position);
    const int step = _skipRaycastChecksCount + 1;
    float along = 0;
    // Each cast spans `step` points. With one skipped check and five points, the casts go from 0
    // to 2 and from 2 to 4.
    for (int c = 0; c + step < count; c += step) {
        const Vec3 from = _particles[c].position;
        const float length = Distance(from, _particles[c + step].position);
        // The caller gets the segment that was hit or, on a miss, the last one cast.
        ray = {from, Direction(from, _particles[c + step].position)};
        if (const std::optional<RaycastHit> hit = Physics::Raycast(ray, length, filter)) {
            flowHit = *hit;
            // The share of the stream's length at which it is hit: 1 along and 1 further, out of
            // 4, gives 0.5. A stream without length counts as whole, which avoids dividing by
            // zero.
            const float cut = total > 0 ? Clamp01((along + Distance(hit->point, from)) / total) : 1;
            _meshRenderer->SharedMaterial()->SetFloat(HitDistanceId, cut);
            if (_useInnerMesh) _material2->SetFloat(HitDistanceId, cut);
            if (hitFxObject) {
                if (!hitFxObject->IsActiveSelf()) hitFxObject->SetActive(true);
                // Lifted off the surface along its normal and turned to face away from it.
                hitFxObject->SetWorldPose({hit->point + hit->normal * _hitFxOffset, LookRotation(hit->normal)});
            }
            return true;
        }
        along += length;
    }
    // A miss draws the stream at full length again, but does not switch off the hit effect;
    // `ChangeFxState` can.
    _meshRenderer->SharedMaterial()->SetFloat(HitDistanceId, 1);
    if (_useInnerMesh) _material2->SetFloat(HitDistanceId, 1);
    return false;
}

void WaterFlow::ChangeFxState(bool state) {
    if (hitFxObject) hitFxObject->SetActive(state);
}

Tween WaterFlow::DoValve(float target, float duration) {
    // Changes only `valve`; the mesh follows at the next `UpdateValve` or `ForceUpdate`. An
    // `UpdateValve` meanwhile also eases towards its own target, and so works against the tween.
    return Tweens::Value(this, valve, target, duration, [this](float value) { valve = value; });
}

void WaterFlow::Dispose() {
    // `clear` alone would keep the memory. `_isSetuped` stays true, so a later `Setup` does not
    // fill the outline again.
    _particles.clear();
    _particles.shrink_to_fit();
    _shapeVertices.clear();
}

}  // namespace fernwick
