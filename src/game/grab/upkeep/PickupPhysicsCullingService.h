#pragma once

#include <unordered_set>

#include "engine/scene/services/Service.h"
#include "game/core/Game.h"
#include "game/core/records/Record.h"

namespace engine {
class RigidBody;
}

namespace fernwick {

class Pickup;
class PickupsRegistry;
class RecordService;

class MobilePickupCullingConfig final : public Record {
public:
    static void Describe(Schema<MobilePickupCullingConfig>& schema);

    bool Enabled = true;
    int PickupsPerTick = 200;
    float PlayerMoveEpsilon = 0.05f;      ///< Metres; a player who has moved less is standing still.
    int BaselineSweepIntervalFrames = 4;  ///< Between sweeps, while the player stands still.
    float TeleportDistance = 3;           ///< Metres; after a longer jump every pickup is visited at once.
    float RestLinearVelocity = 0.08f;     ///< Metres per second; nothing faster is frozen.
    float RestAngularVelocity = 0.2f;     ///< Radians per second.
    bool TuneNearPickupSleep = true;
    bool UseDeviceTierDistances = true;      ///< In place of the three below.
    float CullDistance = 14;                 ///< Metres.
    float RestoreDistance = 11;              ///< Metres; the gap keeps a pickup at the edge from flickering.
    float NearPickupSleepThreshold = 0.04f;  ///< Joules per kilogram.
};

/// Freezes the pickups that rest far from the camera and lets the near ones fall asleep sooner, a slice at a time.
class PickupPhysicsCullingService final : public Service {
private:
    void Inject(Container& services) override;
    void Initialize() override;
    void Tick() override;
    void MakeRoomForCulled(size_t count);
    /// How many pickups are to be visited in this frame.
    size_t PlanSweep(Vec3 player, size_t count);
    void Visit(Pickup& pickup, Vec3 player);
    void TryFreeze(Pickup& pickup, RigidBody& body);
    void TryThaw(Pickup& pickup);
    void TuneSleep(const Pickup& pickup, RigidBody& body) const;

    Ref<PickupsRegistry> _registry;
    Ref<RecordService> _records;

    Asset<MobilePickupCullingConfig> _config;
    float _cullDistance = 0;
    float _restoreDistance = 0;
    float _nearSleepThreshold = 0;
    size_t _cursor = 0;
    std::optional<Vec3> _sweepAnchorPosition;
    int _framesSinceSweep = 0;
    std::unordered_set<Ref<Pickup>> _culled;
    /// The nodes of pickups thawed, for the next that freeze: pickups freeze and thaw all evening as the player goes
    /// round.
    std::vector<std::unordered_set<Ref<Pickup>>::node_type> _spareCulled;
};

}  // namespace fernwick
