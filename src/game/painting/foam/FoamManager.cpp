/*
 * Owns a ring of foam pieces and gathers what they look like each frame. Awake builds the pool and
 * parks it, and GetFoamPiece hands out pieces from it in turn. In the regular update active pieces
 * fill the drawing arrays through ScheduleFoamDrawing, while the manager lets marked targets
 * react. The late update passes the filled part to the render pass, which belongs to a separate
 * system and so is switched on in Start and off in OnDestroy.
 */
#include "game/painting/foam/FoamManager.h"

#include <bit>

#include "engine/base/Lists.h"
#include "engine/base/Random.h"
#include "engine/physics/Physics.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/painting/foam/Foam.h"
#include "game/painting/foam/FoamHittable.h"
#include "game/painting/foam/FoamRenderFeature.h"

namespace fernwick {

namespace {
// Where pieces wait out of sight.
constexpr Vec3 Parking{0, -8, 0};
constexpr float MaxSeed = 100;
}  // namespace

void FoamManager::Describe(Schema<FoamManager>& schema) {
    schema.Required("foam", &FoamManager::_foam)
        .Field("foamBuffer", &FoamManager::_foamBuffer)
        .Field("maxProjectiles", &FoamManager::_maxProjectiles)
        .Field("scaleMin", &FoamManager::_scaleMin)
        .Field("scaleMax", &FoamManager::_scaleMax)
        .Field("dissolveDelayMin", &FoamManager::_dissolveDelayMin)
        .Field("dissolveDelayMax", &FoamManager::_dissolveDelayMax)
        .Required("mesh", &FoamManager::_mesh)
        .Required("material", &FoamManager::_material)
        .Required("foamLayer", &FoamManager::_foamLayer);
}

void FoamManager::Inject(Container& services) { services.Fill(_updates); }

void FoamManager::Awake() {
    // GetFoamPiece takes the front of the queue unchecked, so the pool must hold at least one
    // piece.
    _maxProjectiles = std::max(_maxProjectiles, 1);
    const auto size = static_cast<size_t>(_maxProjectiles);
    _foamMatrices.resize(size);
    _foamVelocities.resize(size);
    _foamSeeds.resize(size);
    _foamDissolve.resize(size);

    SceneObject* buffer = _foamBuffer ? _foamBuffer.Get() : &Owner();
    for (int index = 0; index < _maxProjectiles; ++index) {
        SceneObject& object = InstantiateInactive(*_foam, buffer);
        Foam& piece = *object.GetComponent<Foam>();
        const float scale = Random::Range(_scaleMin, _scaleMax);
        object.SetLocalScale(Vec3(scale));
        // Kept in the piece as well, because PrepareToShoot resets the object to it after the
        // swelling of an earlier landing.
        piece.SetBaseScale(Vec3(scale));
        piece.SetDissolveDelay(Random::Range(_dissolveDelayMin, _dissolveDelayMax));
        piece.SetSeed(Random::Range(0.0f, MaxSeed));
        piece.index = index;
        object.SetPosition(Parking);
        piece.Rigidbody()->SetSolverIterations(2);
        _foamPieces.push_back(piece);
        _all.push_back(piece);
    }
}

void FoamManager::Start() {
    FoamRenderFeature& feature = FoamRenderFeature::Instance();
    // Turns the one-layer mask into a layer number: a mask with only bit 5 set gives 5.
    feature.Pass().SetLook(_mesh, _material, std::countr_zero(_foamLayer.bits));
    feature.SetActive(true);
    OnActivateObject();
}

void FoamManager::OnDestroy() {
    if (FoamRenderFeature* feature = FindSystem<FoamRenderFeature>()) {
        feature->Pass().SetDrawParams(0, {}, {}, {}, {});
        feature->SetActive(false);
    }
}

void FoamManager::OnActivateObject() {
    // Start calls this too; the flag lets only the first of repeated calls register the updates.
    if (std::exchange(_registered, true)) return;
    _updates->RegisterUpdate(PersistentUpdateType::Regular, {this, &FoamManager::UpdateStep}, _updateHandle, true);
    _updates->RegisterUpdate(PersistentUpdateType::Late, {this, &FoamManager::LateUpdateStep}, _lateUpdateHandle, true);
}

void FoamManager::OnDeactivateObject() {
    if (!std::exchange(_registered, false)) return;
    _updates->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
    _updates->RemoveUpdate(PersistentUpdateType::Late, _lateUpdateHandle);
}

Foam& FoamManager::GetFoamPiece() {
    const Ref<Foam> piece = _foamPieces.front();
    _foamPieces.pop_front();
    piece->Owner().SetPosition(Parking);
    piece->PrepareToShoot(*this);
    // Back in at once, so the queue stays in order of shots and never runs dry: with 100 pieces,
    // shot 101 takes the one from shot 1, even if it is still visible.
    _foamPieces.push_back(piece);
    return *piece;
}

void FoamManager::ScheduleFoamDrawing(const Mat4& matrix, Vec4 velocity, float seed, float dissolveProgress) {
    if (_foamsToDraw >= _maxProjectiles) return;
    const auto slot = static_cast<size_t>(_foamsToDraw++);
    _foamMatrices[slot] = matrix;
    _foamVelocities[slot] = velocity;
    _foamSeeds[slot] = seed;
    _foamDissolve[slot] = dissolveProgress;
}

void FoamManager::RegisterFoamHittable(FoamHittable& hittable) { AddOnce(_registeredFoamHittables, Ref(hittable)); }

void FoamManager::UnRegisterFoamHittable(FoamHittable& hittable) {
    std::erase(_registeredFoamHittables, Ref(hittable));
}

void FoamManager::WakeAllFoams() {
    // Gravity used as a velocity change gives each piece a full second's worth of fall at once.
    for (const Ref<Foam>& piece : _all) piece->Rigidbody()->AddForce(Physics::Gravity(), ForceMode::VelocityChange);
}

void FoamManager::UpdateStep(float) {
    // A reaction may take a target away, so the list is walked as it stood, copied into room kept from step to step.
    _walkedFoamHittables = _registeredFoamHittables;
    for (const Ref<FoamHittable>& target : _walkedFoamHittables) {
        // An earlier reaction in this walk may have destroyed a later target.
        if (!target || !target->NeedToProcessHit()) continue;
        target->ProcessHit();
        // Clears only the flag. The touch time still holds, so ProcessHit runs on each update
        // until 0.1 s after the last piece came in.
        target->SetNeedToProcessHit(false);
    }
}

void FoamManager::LateUpdateStep(float) {
    FoamRenderFeature::Instance().Pass().SetDrawParams(_foamsToDraw, _foamMatrices, _foamVelocities, _foamSeeds,
                                                       _foamDissolve);
    // Without this, pieces that have dissolved would stay in the picture and the slots would run
    // out.
    _foamsToDraw = 0;
}

}  // namespace fernwick
