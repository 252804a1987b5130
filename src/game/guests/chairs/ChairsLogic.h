#pragma once

#include "game/core/Game.h"
#include "game/core/enums/TypeKeys.h"

namespace fernwick {

class ActorWorldPoints;
class Breakable;
class Chair;
class ChairPoint;
class CoroutineRunner;
class PickupPooling;

/// Stands a chair from the pool at every chair place when the club opens, and brings a broken chair back whole to the
/// place where it first stood a few seconds after it broke.
class ChairsLogic final : public Component {
public:
    static void Describe(Schema<ChairsLogic>& schema);

    void RegisterChairForRespawn(Chair& chair, ChairPoint& point);
    void PlaceChair(Chair& chair, const ChairPoint& point);

    const std::vector<Ref<ChairPoint>>& ChairPoints() const { return _chairPoints; }

private:
    void Inject(Container& services) override;
    void Start() override;
    void OnDestroy() override;
    Routine PlaceChairs();
    void OnChairBreak(Breakable& breakable);
    Routine Respawn(Ref<Chair> chair, Ref<ChairPoint> point);

    PickupTypes _chairType;
    float _respawnDelay = 5;  ///< Seconds from a break to the chair's return.

    Ref<PickupPooling> _pickupPooling;
    Ref<ActorWorldPoints> _worldPoints;
    Ref<CoroutineRunner> _routineHost;

    std::vector<Ref<ChairPoint>> _chairPoints;
    struct Placed {
        Ref<Breakable> breakable;
        Ref<Chair> chair;
        Ref<ChairPoint> point;
    };
    std::vector<Placed> _chairsByBreakable;
};

}  // namespace fernwick
