/*
 * Turns the world points of two waiter types into lists of ServPoint components once, in Awake,
 * and then answers nearest-spot queries from those lists. Later changes to the packs are not
 * picked up. The queries look at distance only and reserve nothing.
 */
#include "game/guests/points/ServPointLogic.h"

#include "game/guests/points/ActorWorldPoints.h"
#include "game/props/trays/ServPoint.h"

namespace fernwick {
namespace {

std::vector<Ref<ServPoint>> SpotsOf(const ActorWorldPoints& points, WorldPointType type, const SceneObject& owner) {
    std::vector<Ref<ServPoint>> spots;
    for (const TypePointsPack& pack : points.TypePointsPacks()) {
        if (pack.pointType != type) continue;
        // Points without a ServPoint are dropped silently. The first pack of the type ends the
        // search, even if it yields no spot; only a missing pack is logged.
        for (const Ref<SceneObject>& point : pack.points)
            if (const Ref<ServPoint> spot = point ? point->GetComponent<ServPoint>() : nullptr) spots.push_back(spot);
        return spots;
    }
    Log::Error("{}: ServPointLogic.actorWorldPoints has no pack of {} points for the waiters", owner.Path(),
               EnumName(type));
    return spots;
}

}  // namespace

void ServPointLogic::Describe(Schema<ServPointLogic>& schema) {
    schema.Required("actorWorldPoints", &ServPointLogic::_actorWorldPoints);
}

// Reads just the packs set up in the scene, which ActorWorldPoints::Awake does not alter, so it
// does not matter which of the two wakes first.
void ServPointLogic::Awake() {
    _jobServPoints = SpotsOf(*_actorWorldPoints, WorldPointType::GarconJobServ, Owner());
    _jobOnBarmenServPoints = SpotsOf(*_actorWorldPoints, WorldPointType::GarconOnBarmenJobServ, Owner());
}

Ref<ServPoint> ServPointLogic::GetNearestServPoint(std::span<const Ref<ServPoint>> servPoints, Vec3 position) {
    Ref<ServPoint> nearest;
    float best = std::numeric_limits<float>::max();
    for (const Ref<ServPoint>& spot : servPoints) {
        // The lists are kept for long, so a spot may have gone since Awake.
        if (!spot) continue;
        const float distance = LengthSquared(spot->Owner().Position() - position);
        if (distance < best) {
            best = distance;
            nearest = spot;
        }
    }
    return nearest;
}

}  // namespace fernwick
