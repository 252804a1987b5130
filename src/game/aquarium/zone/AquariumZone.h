#pragma once

#include "engine/base/Color.h"
#include "game/core/Game.h"

namespace fernwick {

class DistanceCheckAgent;
class DistanceCheckArea;
class DistanceCheckSystem;
class Shark;

/// The tank's water: it knows what is in it, in the order it came, tells whoever listens when something comes in or
/// goes out, and wets the player's hand that dips into it in the water's two colours.
class AquariumZone final : public Component {
public:
    static void Describe(Schema<AquariumZone>& schema);

    /// Once for each arrival, after it has been listed.
    Event<DistanceCheckAgent&> OnAgentEntered;
    /// Only for one that was listed, after it has been taken off.
    Event<DistanceCheckAgent&> OnAgentLeaved;

    const std::vector<Ref<DistanceCheckAgent>>& AgentsInArea() const { return _agentsInArea; }
    bool Contains(const DistanceCheckAgent& agent) const;
    /// Both its head and its tail are in the water.
    bool IsContainShark() const;
    /// One of the two is.
    bool IsPartialyContainShark() const;
    /// Whether some of the shark is in the water of any of these. Let go there, it swims again.
    static bool IsSharkIn(const std::vector<Ref<AquariumZone>>& zones);
    /// Whether the whole of it is in the water of one of them. Only then may it swim through the tank's walls: let go
    /// with its head out of the hatch and its tail in, it falls limp across the sill, and would fall through them.
    static bool IsSharkWhollyIn(const std::vector<Ref<AquariumZone>>& zones);
    /// The box of the water, in the world.
    Bounds WaterBounds() const;

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAgentEnter(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void OnAgentLeave(DistanceCheckAgent& agent, DistanceCheckArea& area);

    Ref<Shark> _shark;
    Ref<DistanceCheckArea> _checkArea;
    Color _affectColor;
    Color _affectColor2;

    Ref<DistanceCheckSystem> _distanceCheckSystem;
    std::vector<Ref<DistanceCheckAgent>> _agentsInArea;  ///< Kept while the zone is switched off.
};

}  // namespace fernwick
