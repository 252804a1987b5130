#pragma once

#include "engine/navigation/AvoidanceSolver.h"
#include "engine/scene/Component.h"

namespace engine {

/// Something that walkers steer round while it is enabled. A walker also asks its own agent how to step. The answer
/// is only advice: nothing here moves the object. An agent that is not being asked counts as standing still.
class AvoidanceAgent final : public Component {
public:
    static void Describe(Schema<AvoidanceAgent>& schema);

    float Radius() const { return _radius; }
    /// Whether one held up beside it may squeeze by closer than the room that it keeps.
    bool IsSqueezedPast() const { return _squeezedPast; }
    Vec3 Position() const { return _placedAt.value_or(Owner().Position()); }
    /// From now on others see it here, wherever its object goes.
    void SetPosition(Vec3 position) { _placedAt = position; }

    /// It wants to head for `point` at `speed`, and may dodge at up to `maxSpeed`. It never oversteps `endOfPath`,
    /// and ignores whoever stands beyond that.
    void SetTarget(Vec3 point, float speed, float maxSpeed, Vec3 endOfPath);
    /// The horizontal step to take from `position` during this time.
    Vec3 CalculateMovementDelta(Vec3 position, float deltaTime);

    AvoidanceDisc AsSeenByOthers() const;
    /// It has asked how to step a moment ago, and wants to go somewhere.
    bool IsWalking() const;
    /// Another agent that stands still so near `point` that this one could not stand there beside it; or null.
    const AvoidanceAgent* FindOccupant(Vec3 point) const;
    /// The room that it keeps from those who stand still as it goes: its radius, less the longer it is held up.
    /// The advice steers it with this, and a step that keeps off them must judge a gap between them by it too.
    float RoomNeeded() const;
    /// Adds where the others that stand still within `range` of `point` keep it out of as it goes now, for a step or a
    /// path round them.
    void FindKeptOffNear(Vec3 point, float range, std::vector<NavDisc>& discs) const;

private:
    void OnEnable() override;
    void OnDisable() override;

    void TrackPatience(float deltaTime);
    /// Its radius, less as much as `most` of it as it has lost patience.
    float SqueezedRadius(float most) const;

    float _radius = 0.3f;  ///< Metres.
    /// Off for one whose body gives nothing, as the player's: a walker that squeezed into it would hold it fast.
    bool _squeezedPast = true;

    std::optional<Vec3> _placedAt;
    Vec3 _target;
    Vec3 _endOfPath;
    float _speed = 0;
    float _maxSpeed = 0;
    Vec3 _wantedVelocity;
    Vec3 _velocity;
    float _lastAskedTime = -Infinity;
    float _impatience = 0;  ///< 0..1. The longer it is held up, the closer it squeezes past others.
};

}  // namespace engine
