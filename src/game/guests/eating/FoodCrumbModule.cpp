#include "game/guests/eating/FoodCrumbModule.h"

#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/guests/eating/ActorFoodCrumblePoint.h"
#include "game/painting/vacuum/VacuumableObject.h"

namespace fernwick {

namespace {
constexpr float Tiny = 1e-5f;
constexpr float Flat = 1e-4f;
}  // namespace

void FoodCrumbModule::Describe(Schema<FoodCrumbModule>& schema) {
    schema.Extends<ActorModule>()
        .Required("foodCrumbType", &FoodCrumbModule::_foodCrumbType)
        .Field("targetOffset", &FoodCrumbModule::_targetOffset)
        .Field("launchAngle", &FoodCrumbModule::_launchAngle);
}

void FoodCrumbModule::Inject(Container& services) { services.Fill(_pickupPooling, _bodyReferences, _animatorModule); }

void FoodCrumbModule::InitializeModule() {
    _spawnedCrumbColliders.reserve(ActorFoodCrumblePoint::MostCrumbs);
    // A crumb passes through the food that it falls from. The pool's crumbs are made as the club opens, and each makes
    // room then to pass through any of the pool's things, so that its first fall from a meal takes no new memory.
    const std::vector<Ref<PickupPoolingItem>> items = _pickupPooling->GetAllItems();
    size_t mostColliders = 0;
    for (const Ref<PickupPoolingItem>& item : items) {
        if (const Ref<Pickup> pickup = item ? item->GetComponent<Pickup>() : nullptr)
            mostColliders = Max(mostColliders, pickup->Colliders().size());
    }
    for (const Ref<PickupPoolingItem>& item : items) {
        if (!item || !_foodCrumbType.Contains(item->ItemType())) continue;
        for (const Ref<Collider>& collider : FoundInChildren<Collider>(item->Owner(), Inactive::Include))
            collider->MakeRoomToIgnore(mostColliders);
    }
}

float FoodCrumbModule::CalculateLaunchSpeed(Vec3 start, Vec3 target, Vec3 launchDir) {
    const float horizontal = std::sqrt(launchDir.x * launchDir.x + launchDir.z * launchDir.z);
    if (horizontal < Flat) return 0;
    const float distance = Length(Vec3(target.x - start.x, 0, target.z - start.z));
    if (distance < Flat) return 0;
    const float below = (target.y - start.y) - launchDir.y * distance / horizontal;
    // A spot on the line itself, or so near it that rounding decides, is not below it: the crumb just drops.
    if (below > -Flat) return 0;
    const float speedSq = distance * (distance * (Physics::Gravity().y * 0.5f)) / (horizontal * horizontal * below);
    return speedSq > 0 ? std::sqrt(speedSq) : 0;
}

Vec3 FoodCrumbModule::GetTargetPosition() const {
    const SceneObject& root = _animatorModule->Root();
    return root.Position() + root.Forward() * _targetOffset.z + root.Up() * _targetOffset.y +
           root.Right() * _targetOffset.x;
}

ActorFoodCrumblePoint& FoodCrumbModule::GetOrCreateCrumblePoint() {
    if (!_crumblePoint) {
        SceneObject& point = SceneObject::Create("FoodCrumblePoint");
        point.SetPosition(GetTargetPosition());
        point.SetParent(&Owner(), Keep::WorldPose);
        _crumblePoint = point.AddComponent<ActorFoodCrumblePoint>();
    }
    _crumblePoint->Owner().SetActive(true);
    _crumblePoint->Owner().SetPosition(GetTargetPosition());
    return *_crumblePoint;
}

void FoodCrumbModule::CacheLaunchParams() {
    const Vec3 mouth = _bodyReferences->MouthPoint()->Position();
    const Vec3 target = GetTargetPosition();
    Vec3 direction = Distance(mouth, target) <= Tiny ? Vector::Zero : Normalized(target - mouth);
    const Vec3 across = Cross(direction, Vector::Up);
    if (Length(across) > Tiny) direction = AngleAxis(_launchAngle, Normalized(across)) * direction;
    _cachedDirection = direction;
    _cachedSpeed = CalculateLaunchSpeed(mouth, target, direction);
}

void FoodCrumbModule::SpawnFoodCrumb() {
    if (_foodCrumbType == 0) return;
    const Ref<PickupPoolingItem> crumb = _pickupPooling->TryGetRandom(_foodCrumbType, true);
    if (!crumb) return;
    SceneObject& object = crumb->Owner();
    const Ref<VacuumableObject> vacuumable = object.GetComponent<VacuumableObject>();
    // A crumb that the vacuum swallowed comes back from the pool shrunk to nothing: it is whole again first.
    if (vacuumable) vacuumable->ResetState();
    object.SetPosition(_bodyReferences->MouthPoint()->Position());
    object.SetRotation(Random::Rotation());
    if (const Ref<Pickup> pickup = object.GetComponent<Pickup>(); pickup && pickup->RigidbodyRoot()) {
        RigidBody& body = *pickup->RigidbodyRoot();
        pickup->Arbiter().ReleaseRests();
        body.SetVelocity(Vector::Zero);
        body.SetAngularVelocity(Vector::Zero);
        body.AddForce(_cachedDirection * _cachedSpeed * body.Mass(), ForceMode::Impulse);
    }
    if (_crumblePoint && vacuumable) _crumblePoint->RegisterCrumb(vacuumable);
    if (_ignoreColliders.empty()) return;
    for (const Ref<Collider>& collider : FoundInChildren<Collider>(object, Inactive::Include)) {
        _spawnedCrumbColliders.push_back(collider);
        for (const Ref<Collider>& ignored : _ignoreColliders) {
            if (ignored) collider->IgnoreCollision(*ignored);
        }
    }
}

void FoodCrumbModule::SetIgnoreColliders(std::span<const Ref<Collider>> colliders) {
    _ignoreColliders.assign(colliders.begin(), colliders.end());
    // Each crumb of the meal passes through the food: the food makes room for all of them as the meal begins.
    for (const Ref<Collider>& collider : _ignoreColliders) {
        if (collider) collider->MakeRoomToIgnore(ActorFoodCrumblePoint::MostCrumbs);
    }
}

void FoodCrumbModule::ClearIgnoreColliders() {
    for (const Ref<Collider>& crumb : _spawnedCrumbColliders) {
        if (!crumb) continue;
        for (const Ref<Collider>& ignored : _ignoreColliders) {
            if (ignored) crumb->IgnoreCollision(*ignored, false);
        }
    }
    _spawnedCrumbColliders.clear();
    _ignoreColliders.clear();
}

}  // namespace fernwick
