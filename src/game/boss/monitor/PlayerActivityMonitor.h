#pragma once

#include "game/core/Game.h"

namespace fernwick {

class AgentCleanable;
class Cockroach;
class Dirt;
class Graffity;
class Poster;
class ScrapperCleanablesContainer;
class SimpleWorldspacePainter;
class TrashFire;

/// Tells when the player has stopped working. Starting to clean a stain or a graffito, putting out a fire, a piece of
/// gum or chocolate scraped off, a cockroach killed, a poster torn down, a brush starting on anything, agent starting
/// to work on a surface, and taking up an item that carries a `PickupActivityTag` all count as work.
/// While it monitors, it looks every 1.5 s of game time whether nothing counted for `idleThreshold` seconds, and then
/// says so, once for each whole threshold of idleness. It watches what the club holds when it starts: a mess put out
/// later goes unwatched.
class PlayerActivityMonitor final : public Component {
public:
    static void Describe(Schema<PlayerActivityMonitor>& schema);

    /// On every piece of work, from inside the call of whatever raised it.
    Event<> OnActivityDetected;
    Event<> OnIdleDetected;

    /// Does nothing while it already monitors.
    void StartMonitoring();
    void StopMonitoring();
    /// Counts as work, whether it monitors or not.
    void ResetIdleTimer();
    bool IsMonitoring() const { return _isMonitoring; }

private:
    void Start() override;
    void OnDisable() override { StopMonitoring(); }
    void Listen(bool on);
    Routine CheckIdleness();

    float _idleThreshold = 60;  ///< Seconds of game time without work.

    std::vector<Ref<Dirt>> _dirts;
    std::vector<Ref<Graffity>> _graffities;
    std::vector<Ref<TrashFire>> _trashFires;
    std::vector<Ref<ScrapperCleanablesContainer>> _scrappers;
    std::vector<Ref<Cockroach>> _cockroaches;
    std::vector<Ref<Poster>> _posters;
    std::vector<Ref<SimpleWorldspacePainter>> _painters;
    std::vector<Ref<AgentCleanable>> _agentCleanables;
    RoutineHandle _check;
    float _lastActivityTime = 0;
    bool _isMonitoring = false;
};

}  // namespace fernwick
