/*
 * Runs a session in which aimed-at stars fill up, full ones give back power and score, and the
 * power drains ever faster until the ramp ends. BeginSession resets the state and shows the first
 * stars, Tick moves the session on, and EndSession clears the stars away. _targetSpawnIndex,
 * _respawnTimers and _pendingRespawn run parallel to _targets, and a spawn index of -1 marks a
 * star that holds no spawn point.
 */
#include "game/vip/minigame/VipTargetMinigame.h"

#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/vip/minigame/VipMinigameConfig.h"
#include "game/vip/minigame/VipMinigameTarget.h"

namespace fernwick {

void VipTargetMinigame::Describe(Schema<VipTargetMinigame>& schema) {
    using Self = VipTargetMinigame;
    schema.Required("config", &Self::_config)
        .Field("targets", &Self::_targets)
        .Field("spawnPoints", &Self::_spawnPoints)
        .Required("playerCamera", &Self::_playerCamera);
}

void VipTargetMinigame::Awake() {
    for (const Ref<VipMinigameTarget>& target : _targets) {
        if (target) target->Deactivate();
    }
}

float VipTargetMinigame::StartPowerFill() const { return _config->StartPowerFill(); }

// Sizes the per-star arrays to _targets and the scratch list to the spawn points. BeginSession
// must call it before it indexes any of them.
void VipTargetMinigame::EnsureBuffers() {
    if (_targetSpawnIndex.size() != _targets.size()) {
        _targetSpawnIndex.assign(_targets.size(), -1);
        _respawnTimers.assign(_targets.size(), 0);
        _pendingRespawn.assign(_targets.size(), false);
    }
    const size_t spawnCount = std::max<size_t>(1, _spawnPoints.size());
    if (_hitsSpawnScratch.size() != spawnCount) _hitsSpawnScratch.assign(spawnCount, 0);
}

void VipTargetMinigame::BeginSession() {
    EnsureBuffers();
    _score = 0;
    _elapsed = 0;
    _using = false;
    _power = _config->StartPowerFill();
    _isRunning = true;
    for (size_t i = 0; i < _targets.size(); ++i) {
        HideTarget(int(i));
        _pendingRespawn[i] = false;
        _respawnTimers[i] = 0;
    }
    // No more stars are shown than there are spawn points, so a returning star finds one free:
    // with 3 stars on 3 points, the hidden one has given up its own.
    const size_t shown = std::min({size_t(_config->ConcurrentTargetCount()), _targets.size(), _spawnPoints.size()});
    for (size_t i = 0; i < shown; ++i) SpawnTarget(int(i), -1);
}

void VipTargetMinigame::HideTarget(int index) {
    if (const Ref<VipMinigameTarget>& target = _targets[size_t(index)]) target->Deactivate();
    _targetSpawnIndex[size_t(index)] = -1;
}

bool VipTargetMinigame::IsSpawnPointOccupied(int spawnIndex) const {
    return std::ranges::find(_targetSpawnIndex, spawnIndex) != _targetSpawnIndex.end();
}

// Gathers the free points into the scratch list and draws one at random. The avoided point is
// taken only when no other is free, and -1 means there is none at all.
int VipTargetMinigame::PickFreeSpawnIndex(int avoid) {
    int count = 0;
    for (int s = 0; s < int(_spawnPoints.size()); ++s) {
        if (s != avoid && !IsSpawnPointOccupied(s)) _hitsSpawnScratch[size_t(count++)] = s;
    }
    if (count == 0) return avoid >= 0 && !IsSpawnPointOccupied(avoid) ? avoid : -1;
    return _hitsSpawnScratch[size_t(Random::Range(0, count))];
}

void VipTargetMinigame::SpawnTarget(int index, int avoid) {
    const int spawn = PickFreeSpawnIndex(avoid);
    if (spawn < 0) return;
    _targetSpawnIndex[size_t(index)] = spawn;
    const Vec3 low = _config->SpawnOffsetMin();
    const Vec3 high = _config->SpawnOffsetMax();
    const float x = Random::Range(low.x, high.x);
    const float y = Random::Range(low.y, high.y);
    const float z = Random::Range(low.z, high.z);
    _targets[size_t(index)]->Activate(_spawnPoints[size_t(spawn)]->Position() + Vec3(x, y, z));
}

void VipTargetMinigame::Tick(float deltaTime) {
    if (!_isRunning) return;
    _elapsed += deltaTime;
    const float t = Clamp01(_elapsed / _config->RampDurationSeconds());
    // The drain rises in a straight line and then holds. With the default tuning, 15 seconds in
    // gives t = 0.5 and 0.05 + 0.13 * 0.5 = 0.115 power a second.
    const float drain = _config->DrainRateStart() + (_config->DrainRateMax() - _config->DrainRateStart()) * t;
    _power = std::max(0.0f, _power - drain * deltaTime);
    // Respawns run before the aim is resolved, so a star that returns in this tick is already
    // active for it.
    TickRespawns(deltaTime);
    const Ref<VipMinigameTarget> aimed = _using ? ResolveAimedTarget() : nullptr;
    const float fillStep = _config->TargetFillRate() * deltaTime;
    const float decayStep = _config->TargetFillDecayRate() * deltaTime;
    for (size_t i = 0; i < _targets.size(); ++i) {
        VipMinigameTarget& target = *_targets[i];
        if (!target.IsActive()) continue;
        if (aimed == &target) {
            // At the default rate a star kept in the aim is full after 1 / 1.25 = 0.8 seconds.
            if (target.AddFill(fillStep)) RegisterHit(int(i));
        } else {
            target.Decay(decayStep);
        }
    }
    // Tested after the hits, so a star completed in the very tick that drains the power to 0 lifts
    // it again, to 0.15 by default, and the session goes on.
    if (_power <= 0) {
        // Cleared before the call, so whatever OnPowerDepleted runs finds the session already
        // stopped.
        _isRunning = false;
        OnPowerDepleted();
    }
}

void VipTargetMinigame::TickRespawns(float deltaTime) {
    for (size_t i = 0; i < _targets.size(); ++i) {
        if (!_pendingRespawn[i]) continue;
        _respawnTimers[i] -= deltaTime;
        if (_respawnTimers[i] > 0) continue;
        _pendingRespawn[i] = false;
        SpawnTarget(int(i), -1);
    }
}

Ref<VipMinigameTarget> VipTargetMinigame::TryGetTarget(const RaycastHit& hit) {
    if (!hit.collider) return nullptr;
    // The star may sit on the collider's own object or on that of the rigid body it belongs to.
    if (const Ref<VipMinigameTarget> target = hit.collider->GetComponent<VipMinigameTarget>()) return target;
    if (const Ref<RigidBody> body = hit.collider->AttachedRigidBody()) return body->GetComponent<VipMinigameTarget>();
    return nullptr;
}

// The ray through the middle of the view first; failing that, the star nearest that line within the aim's radius.
Ref<VipMinigameTarget> VipTargetMinigame::ResolveAimedTarget() {
    const Ray ray = _playerCamera->ScreenCenterToRay();
    const QueryFilter filter(_config->TargetLayerMask(), Triggers::Hit);
    if (const std::optional<RaycastHit> hit = Physics::Raycast(ray, _config->AimMaxDistance(), filter)) {
        const Ref<VipMinigameTarget> target = TryGetTarget(*hit);
        if (target && target->IsActive() && !IsOccluded(hit->point)) return target;
    }
    const int count = Physics::SphereCastAll(ray, _config->AimRadius(), _hits, _config->AimMaxDistance(), filter);
    Ref<VipMinigameTarget> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (const RaycastHit& hit : std::span(_hits).first(size_t(count))) {
        if (!hit.collider || hit.distance == 0) continue;
        const Ref<VipMinigameTarget> target = TryGetTarget(hit);
        if (!target || !target->IsActive()) continue;
        // With a direction of length 1, the cross product's length is the distance from the aim
        // line, whatever the depth. Direction (0, 0, 1) and an offset of (0.12, 0.16, 5) give 0.2.
        const float offLine = Length(Cross(ray.direction, hit.point - ray.origin));
        // The occlusion query comes last, so it is made only for a star that would beat the best
        // so far.
        if (offLine < bestDistance && !IsOccluded(hit.point)) {
            best = target;
            bestDistance = offLine;
        }
    }
    return best;
}

bool VipTargetMinigame::IsOccluded(Vec3 point) const {
    // An empty mask means nothing can hide a star, and the line query is skipped.
    if (_config->OcclusionLayerMask().IsEmpty()) return false;
    const Vec3 eye = _playerCamera->Owner().Position();
    return Physics::Linecast(eye, point, QueryFilter(_config->OcclusionLayerMask(), Triggers::Ignore)).has_value();
}

void VipTargetMinigame::RegisterHit(int index) {
    _score += _config->PointsPerHit();
    _power = std::min(1.0f, _power + _config->PowerPerHit());
    VipMinigameTarget& target = *_targets[size_t(index)];
    target.PlayBurst();
    // Read before HideTarget resets the entry to -1; the immediate respawn needs it to prefer
    // another point.
    const int old = _targetSpawnIndex[size_t(index)];
    HideTarget(index);
    OnHit();
    const float delay = _config->RespawnDelaySeconds();
    if (delay == 0) {
        SpawnTarget(index, old);
    } else {
        // The delayed way back passes no point to avoid, so the star may return to the one it
        // left.
        _pendingRespawn[size_t(index)] = true;
        _respawnTimers[size_t(index)] = delay;
    }
}

// Score and power are left as they stand, and OnPowerDepleted is not called from here.
void VipTargetMinigame::EndSession() {
    _isRunning = false;
    _using = false;
    for (size_t i = 0; i < _targets.size(); ++i) {
        if (_targets[i]) _targets[i]->Deactivate();
        // The size checks let this run before the first BeginSession, when the arrays may not yet
        // match _targets.
        if (i < _targetSpawnIndex.size()) _targetSpawnIndex[i] = -1;
        if (i < _pendingRespawn.size()) _pendingRespawn[i] = false;
    }
}

}  // namespace fernwick
