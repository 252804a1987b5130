#pragma once

#include "game/core/Game.h"

namespace fernwick {

class ActorWorldPoints;
class ServPoint;

/// The serving spots that waiters set drinks down at: those on the tables and those on the bar, found among the
/// world points by their type.
class ServPointLogic final : public Component {
public:
    static void Describe(Schema<ServPointLogic>& schema);

    Ref<ServPoint> GetNearestJobServPoint(Vec3 position) const { return GetNearestServPoint(_jobServPoints, position); }
    Ref<ServPoint> GetNearestJobOnBarmenServPoint(Vec3 position) const {
        return GetNearestServPoint(_jobOnBarmenServPoints, position);
    }
    /// None for none; of two as near, the first.
    static Ref<ServPoint> GetNearestServPoint(std::span<const Ref<ServPoint>> servPoints, Vec3 position);

private:
    void Awake() override;

    Ref<ActorWorldPoints> _actorWorldPoints;

    std::vector<Ref<ServPoint>> _jobServPoints;
    std::vector<Ref<ServPoint>> _jobOnBarmenServPoints;
};

}  // namespace fernwick
