#pragma once

#include "engine/scene/Layers.h"
#include "game/core/records/Record.h"

namespace fernwick {

/// The tuning of the VIP room's aim-and-fill game. Every value is read clamped, as its accessor says.
class VipMinigameConfig final : public Record {
public:
    static void Describe(Schema<VipMinigameConfig>& schema);

    float StartPowerFill() const { return Clamp01(_startPowerFill); }
    float PowerPerHit() const { return Clamp01(_powerPerHit); }
    float DrainRateStart() const { return std::max(0.0f, _drainRateStart); }
    float DrainRateMax() const { return std::max(DrainRateStart(), _drainRateMax); }
    float RampDurationSeconds() const { return std::max(0.01f, _rampDurationSeconds); }
    float TargetFillRate() const { return std::max(0.01f, _targetFillRate); }
    float TargetFillDecayRate() const { return std::max(0.0f, _targetFillDecayRate); }
    int ConcurrentTargetCount() const { return std::max(1, _concurrentTargetCount); }
    float RespawnDelaySeconds() const { return std::max(0.0f, _respawnDelaySeconds); }
    Vec3 SpawnOffsetMin() const { return _spawnOffsetMin; }
    Vec3 SpawnOffsetMax() const { return _spawnOffsetMax; }
    float AimMaxDistance() const { return std::max(0.01f, _aimMaxDistance); }
    float AimRadius() const { return std::max(0.0f, _aimRadius); }
    LayerMask TargetLayerMask() const { return _targetLayerMask; }
    LayerMask OcclusionLayerMask() const { return _occlusionLayerMask; }
    int PointsPerHit() const { return std::max(1, _pointsPerHit); }

private:
    float _startPowerFill = 1;          ///< The power at the start, 0 to 1.
    float _powerPerHit = 0.15f;         ///< Power given back by each completed target.
    float _drainRateStart = 0.05f;      ///< Power a second at the start.
    float _drainRateMax = 0.18f;        ///< Power a second at the end of the ramp.
    float _rampDurationSeconds = 30;    ///< Seconds over which the drain rises to its most.
    float _targetFillRate = 1.25f;      ///< Fill a second while a target is aimed at.
    float _targetFillDecayRate = 0.6f;  ///< Fill a second lost while it is not.
    int _concurrentTargetCount = 3;
    float _respawnDelaySeconds = 0.25f;  ///< Seconds before a completed target comes back.
    Vec3 _spawnOffsetMin{0};             ///< The least offset from its spawn point, in metres on each axis.
    Vec3 _spawnOffsetMax{0};
    float _aimMaxDistance = 20;  ///< Metres.
    float _aimRadius = 0.25f;    ///< Metres off the aim that still count.
    LayerMask _targetLayerMask;
    LayerMask _occlusionLayerMask;  ///< What hides a target from the aim; nothing when empty.
    int _pointsPerHit = 1;
};

}  // namespace fernwick
