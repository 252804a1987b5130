#include "game/grab/upkeep/PickupPhysicsCullingService.h"

#include "engine/physics/Physics.h"
#include "engine/render/pipeline/Camera.h"
#include "game/core/records/DeviceTierConfig.h"
#include "game/core/records/RecordService.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pickups/PickupsRegistry.h"

namespace fernwick {

namespace {

/// Physics steps, a third of a second, before a body that was put in place counts as at rest. One just laid out, as
/// litter is, a little above the floor and turned at random, is still only because it has not begun to fall, and
/// frozen then it would hang in the air until the player came back.
constexpr int SettleSteps = 16;

/// Slow is not still: a paper cup that tips over from its rim, or a ball that rolls to a stop, turns under the rest
/// speeds for a moment, and frozen then it would stay on its rim until the player came back. Only a body that has
/// rested long enough for the physics to put it to sleep has come to rest.
bool HasComeToRest(const RigidBody& body) { return body.IsSleeping() && body.StepsSincePlaced() >= SettleSteps; }

/// Whether some other part of the game is in charge of its body, or measures how it moves.
bool IsOwned(const Pickup& pickup) { return pickup.Arbiter().IsHeld() || pickup.IsVelocityTracked(); }

}  // namespace

void MobilePickupCullingConfig::Describe(Schema<MobilePickupCullingConfig>& schema) {
    using Self = MobilePickupCullingConfig;
    schema.Extends<Record>()
        .Field("enabled", &Self::Enabled)
        .Field("pickupsPerTick", &Self::PickupsPerTick)
        .Field("playerMoveEpsilon", &Self::PlayerMoveEpsilon)
        .Field("baselineSweepIntervalFrames", &Self::BaselineSweepIntervalFrames)
        .Field("teleportDistance", &Self::TeleportDistance)
        .Field("restLinearVelocity", &Self::RestLinearVelocity)
        .Field("restAngularVelocity", &Self::RestAngularVelocity)
        .Field("tuneNearPickupSleep", &Self::TuneNearPickupSleep)
        .Field("useDeviceTierDistances", &Self::UseDeviceTierDistances)
        .Field("cullDistance", &Self::CullDistance)
        .Field("restoreDistance", &Self::RestoreDistance)
        .Field("nearPickupSleepThreshold", &Self::NearPickupSleepThreshold);
}

void PickupPhysicsCullingService::Inject(Container& services) { services.Fill(_registry, _records); }

void PickupPhysicsCullingService::Initialize() {
    _config = _records->GetRecord<MobilePickupCullingConfig>();
    if (!_config) return;
    const auto tiers = _config->UseDeviceTierDistances ? _records->GetRecord<DeviceTierConfig>() : nullptr;
    const DeviceTier tier = tiers ? tiers->Classify() : DeviceTier::High;
    _cullDistance = tiers ? tiers->GetCullDistance(tier) : _config->CullDistance;
    _restoreDistance = tiers ? tiers->GetRestoreDistance(tier) : _config->RestoreDistance;
    _nearSleepThreshold = tiers ? tiers->GetPickupSleepThreshold(tier) : _config->NearPickupSleepThreshold;
}

void PickupPhysicsCullingService::Tick() {
    const std::vector<Ref<Pickup>>& pickups = _registry->Pickups();
    if (!_config || !_config->Enabled || pickups.empty()) return;
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return;

    MakeRoomForCulled(pickups.size());
    const Vec3 player = camera->Owner().Position();
    for (size_t left = PlanSweep(player, pickups.size()); left > 0; --left) {
        if (_cursor >= pickups.size()) _cursor = 0;
        if (Pickup* pickup = pickups[_cursor++]) Visit(*pickup, player);
    }
}

// Every pickup of the club may end up frozen: the set's entries are made as they come, so that one more than ever
// freezing in mid-evening needs no new memory.
void PickupPhysicsCullingService::MakeRoomForCulled(size_t count) {
    if (_culled.size() + _spareCulled.size() >= count) return;
    _culled.reserve(count);
    _spareCulled.reserve(count);
    while (_culled.size() + _spareCulled.size() < count)
        _spareCulled.push_back(_culled.extract(_culled.insert(Ref<Pickup>()).first));
}

size_t PickupPhysicsCullingService::PlanSweep(Vec3 player, size_t count) {
    const float moved = _sweepAnchorPosition ? Distance(*_sweepAnchorPosition, player) : Infinity;
    if (moved > _config->PlayerMoveEpsilon) {
        _sweepAnchorPosition = player;
    } else if (++_framesSinceSweep < _config->BaselineSweepIntervalFrames) {
        return 0;
    }
    _framesSinceSweep = 0;
    return moved > _config->TeleportDistance ? count : Min(count, _config->PickupsPerTick);
}

void PickupPhysicsCullingService::Visit(Pickup& pickup, Vec3 player) {
    RigidBody* body = pickup.GetRigidbody();
    if (!body) return;
    const float distanceSquared = DistanceSquared(pickup.Owner().Position(), player);
    if (_culled.contains(pickup)) {
        if (distanceSquared < Square(_restoreDistance)) TryThaw(pickup);
    } else if (distanceSquared > Square(_cullDistance)) {
        TryFreeze(pickup, *body);
    } else if (_config->TuneNearPickupSleep) {
        TuneSleep(pickup, *body);
    }
}

void PickupPhysicsCullingService::TryFreeze(Pickup& pickup, RigidBody& body) {
    if (body.IsKinematic() || IsOwned(pickup)) return;
    if (LengthSquared(body.Velocity()) > Square(_config->RestLinearVelocity)) return;
    if (LengthSquared(body.AngularVelocity()) > Square(_config->RestAngularVelocity)) return;
    if (!HasComeToRest(body)) return;
    body.Sleep();
    pickup.Arbiter().Claim(this, {.reason = PickupHolding::Culled, .mode = BodyMode::Kinematic});
    if (_spareCulled.empty()) {
        _culled.insert(pickup);
        return;
    }
    auto node = std::move(_spareCulled.back());
    _spareCulled.pop_back();
    node.value() = pickup;
    _culled.insert(std::move(node));
}

void PickupPhysicsCullingService::TryThaw(Pickup& pickup) {
    // A holder that took it has ended the claim already.
    pickup.Arbiter().Release(this);
    if (auto node = _culled.extract(pickup)) _spareCulled.push_back(std::move(node));
}

void PickupPhysicsCullingService::TuneSleep(const Pickup& pickup, RigidBody& body) const {
    if (pickup.IsVelocityTracked()) {
        body.SetSleepThreshold(Physics::SleepThreshold());
    } else if (!body.IsKinematic() && !IsOwned(pickup)) {
        body.SetSleepThreshold(_nearSleepThreshold);
    }
}

}  // namespace fernwick
