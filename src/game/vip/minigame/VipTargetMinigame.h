#pragma once

#include "engine/physics/Query.h"
#include "game/core/Game.h"

namespace fernwick {

class PlayerCamera;
class VipMinigameConfig;
class VipMinigameTarget;

/// The VIP room's aim-and-fill game. A few stars show at spawn points; while use is held and the middle of the view
/// is on one, it fills, and a full star scores, gives back power and jumps to another point. The power drains faster
/// and faster, and the game is over when it is gone. It reads no input: its owner says whether use is held and ticks
/// it.
class VipTargetMinigame final : public Component {
public:
    static void Describe(Schema<VipTargetMinigame>& schema);

    /// Once, when the drain empties the power.
    Event<> OnPowerDepleted;
    /// For every completed star.
    Event<> OnHit;

    void BeginSession();
    void Tick(float deltaTime);
    void SetUsing(bool isUsing) { _using = isUsing; }
    void EndSession();

    int Score() const { return _score; }
    float Power() const { return _power; }
    bool IsRunning() const { return _isRunning; }
    float StartPowerFill() const;
    const std::vector<Ref<VipMinigameTarget>>& Targets() const { return _targets; }
    int TargetSpawnIndex(int target) const { return _targetSpawnIndex[size_t(target)]; }

private:
    void Awake() override;
    void EnsureBuffers();
    void SpawnTarget(int index, int avoidSpawnIndex);
    int PickFreeSpawnIndex(int avoidSpawnIndex);
    bool IsSpawnPointOccupied(int spawnIndex) const;
    void TickRespawns(float deltaTime);
    Ref<VipMinigameTarget> ResolveAimedTarget();
    static Ref<VipMinigameTarget> TryGetTarget(const RaycastHit& hit);
    bool IsOccluded(Vec3 point) const;
    void RegisterHit(int index);
    void HideTarget(int index);

    Asset<VipMinigameConfig> _config;
    std::vector<Ref<VipMinigameTarget>> _targets;
    std::vector<Ref<SceneObject>> _spawnPoints;
    Ref<PlayerCamera> _playerCamera;

    std::array<RaycastHit, 16> _hits;
    std::vector<int> _targetSpawnIndex;
    std::vector<float> _respawnTimers;
    std::vector<bool> _pendingRespawn;
    std::vector<int> _hitsSpawnScratch;
    bool _using = false;
    float _elapsed = 0;
    int _score = 0;
    float _power = 0;
    bool _isRunning = false;
};

}  // namespace fernwick
