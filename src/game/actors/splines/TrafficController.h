#pragma once

#include <vector>

#include "game/core/Game.h"

namespace fernwick {

class Actor;
class SplineContainer;

/// Spreads the pedestrians over the paths when the scene starts, each at a start point of its own, after thinning
/// the crowd out when asked to.
class TrafficController final : public Component {
public:
    /// A start point along the first path of a container.
    struct SplineOffsetPoint {
        static void Describe(Schema<SplineOffsetPoint>& schema);

        Ref<SplineContainer> Container;
        float Offset = 0;  ///< A share of the path's length.
        Vec3 Position{0, 0, 0};
        Quat Rotation = IdentityRotation;

        bool operator==(const SplineOffsetPoint& other) const;
    };

    static void Describe(Schema<TrafficController>& schema);

    void RemoveExcessPedestrians();
    void ActivatePedestrians();
    /// Lays start points along every path, a pedestrian's length and spacing apart.
    void GetPedestrianOffsetPoints();

    const std::vector<Ref<Actor>>& RegularPedestrians() const { return _regularPedestrians; }
    const std::vector<SplineOffsetPoint>& OffsetPoints() const { return _pedestrianSplineOffsetPoints; }

private:
    void Awake() override;
    void Start() override;

    bool _debug = false;
    std::vector<Ref<SplineContainer>> _pedestrianSplineContainers;
    std::vector<Ref<Actor>> _regularPedestrians;
    std::vector<Ref<Actor>> _uniquePedestrians;
    bool _reducePedestrians = false;
    bool _debugForceReducePedestrians = false;
    int _quest2PedestriansReduceCount = 10;
    int _quest2PoliceReduceCount = 5;
    float _pedestrianZSize = 1;         ///< Metres.
    float _pedestrianMinDistance = 10;  ///< Metres.
    Vec2 _pedestrianDistanceRange{0, 0.1f};
    std::vector<SplineOffsetPoint> _pedestrianSplineOffsetPoints;
};

}  // namespace fernwick
