#pragma once

#include "engine/scene/services/Container.h"
#include "engine/scene/tweens/Ease.h"
#include "engine/scene/tweens/Tween.h"
#include "game/core/enums/TypeKeys.h"

namespace fernwick {

class DistanceCheckAgent;
class DistanceCheckArea;
class DistanceCheckSystem;
class WorldButton;

/// A cabin's door: it swings open for a guest who walks up to it, and its button opens and shuts it, but cannot shut
/// it on somebody standing in front of it. It never shuts by itself.
class ToiletCabineDoor final : public Component {
public:
    static void Describe(Schema<ToiletCabineDoor>& schema);

    bool IsOpen() const { return _isOpen; }
    void SetOpen(bool open);
    void OnButtonPressed() { SetOpen(!_isOpen); }
    /// The button works while the door is shut or nobody stands before it.
    void UpdateButtonEnabled();

    Event<bool> OnChangeState;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAgentInArea(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void OnAgentLeaveArea(DistanceCheckAgent& agent, DistanceCheckArea& area);
    bool Opens(const DistanceCheckAgent& agent, const DistanceCheckArea& area) const;

    Ref<SceneObject> _doorPivot;
    Ref<DistanceCheckArea> _approachArea;
    Ref<WorldButton> _worldButton;
    std::vector<CheckAgentType> _openingAgentTypes;
    Vec3 _hingeAxis{0, 1, 0};
    float _closedAngle = 0;
    float _openAngle = 95;
    float _openDuration = 0.55f;
    float _closeDuration = 0.4f;
    Ease _openEase = Ease::OutBack;
    Ease _closeEase = Ease::InQuad;

    Ref<DistanceCheckSystem> _distanceCheckSystem;
    bool _isOpen = false;
    std::vector<Ref<DistanceCheckAgent>> _actorsInArea;
    Quat _closedRotation{};
    Tween _swingTween;
};

}  // namespace fernwick
