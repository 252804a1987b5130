#pragma once

#include <functional>

#include "game/messes/cycle/Mess.h"

namespace fernwick {

/// The messes of one family in one zone, of which a random few are on show. A family derives from it to name the
/// settings, and to bring its own rule for how many there should be.
class MessByArea {
public:
    using Messes = std::vector<Ref<Mess>>;

    virtual ~MessByArea() = default;

    AreaZoneType Zone() const { return _areaType; }
    bool Holds(const Mess& mess) const {
        return std::ranges::any_of(_messes, [&](const Ref<Mess>& held) { return held.Get() == &mess; });
    }
    bool IsActive(Mess& mess) const { return std::ranges::count(_active, Ref(mess)) > 0; }
    /// Those of its zone, on show or not.
    const Messes& All() const { return _messes; }
    /// Those on show, cleaned or not.
    const Messes& Active() const { return _active; }
    const Messes& NonActive() const { return _nonActive; }

    /// Says of a mess whether the player has cleaned it already tonight.
    using Cleaned = std::function<bool(const Mess&)>;

    /// Keeps those of the candidates that stand in its zone, and picks the first to show. One picked that was cleaned
    /// tonight, before a restart, stays away: the draw is the same, and the area shows what was left of it.
    void Initialize(const Messes& candidates, const Cleaned& cleaned = {});
    /// Takes back the cleaned ones and picks others, or the same. Unfinished ones stay as they are.
    void Reinitialize();
    /// Shows one more, unless it is on show already.
    void Spawn(Mess& mess);
    /// Takes one back ahead of its time. It stays visible, for the caller to spawn.
    void Reclaim(Mess& mess);

    void MarkWorked() { _isWorked = true; }
    void RestartIdleTime() { _idleTime = 0; }
    /// Ages an area that has been worked on. True once it has been left alone for longer than `interval` seconds.
    bool Age(float deltaTime, float interval);

protected:
    /// How many to show at first.
    virtual int DrawTargetCount() const;
    /// How many to show after a reset, which has just taken that many out of `Active`.
    virtual int RefillTargetCount(int /*resetCount*/) const { return DrawTargetCount(); }
    /// `count` of the spare ones, to go on show.
    virtual Messes DrawSpare(const Messes& spare, int count);

    AreaZoneType _areaType;
    int _minCount = 0;
    int _maxCount = 0;
    bool _updateAfterPause = true;  ///< Without it, what is cleaned stays clean.

private:
    void FillTo(int targetCount, const Cleaned& cleaned = {});

    Messes _messes;
    Messes _active;
    Messes _nonActive;
    float _idleTime = 0;
    bool _isWorked = false;
};

}  // namespace fernwick
