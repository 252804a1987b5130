#pragma once

#include "engine/scene/tweens/Tween.h"
#include "game/core/Game.h"

namespace fernwick {

class Chair;
class DistanceCheckAgent;
class DistanceCheckArea;
class DistanceCheckSystem;

/// A place where a chair stands: it keeps the chairs standing in its area, in the order in which they came, and sets
/// the first of them straight before a guest sits down on it.
class ChairPoint final : public Component {
public:
    static void Describe(Schema<ChairPoint>& schema) { schema.NoSettings(); }

    const std::vector<Ref<Chair>>& Chairs() const { return _chairs; }
    bool IsHaveChair() const { return !_chairs.empty(); }
    /// The first of them; there must be one.
    Chair& ActiveChair() const;
    /// Moves and turns the first chair onto the place over half a second; an empty tween without one.
    Sequence FixChairTransform();

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAgentEnter(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void OnAgentLeave(DistanceCheckAgent& agent, DistanceCheckArea& area);

    Ref<DistanceCheckSystem> _distanceCheckSystem;
    Ref<DistanceCheckArea> _area;
    std::vector<Ref<Chair>> _chairs;
};

}  // namespace fernwick
