#pragma once

#include "engine/animation/Animator.h"
#include "game/grab/hints/IHintableTarget.h"

namespace fernwick {

class DistanceCheckAgent;
class DistanceCheckArea;
class DistanceCheckSystem;
class TrashHintableTarget;

/// The club's rubbish bin. A button flips its lid; trash that falls in, let go, pays, and stays in: it can no longer
/// be taken out. Anything else that falls in is only told of.
class TrashCan final : public Component, public IHintableTarget {
public:
    static void Describe(Schema<TrashCan>& schema);

    void OnButtonPressed();
    bool IsOpen() const { return _isOpenState; }
    const Ref<DistanceCheckArea>& TrashArea() const { return _trashArea; }

    SceneObject& Transform() const override { return Owner(); }
    Vec3 HintOffset() const override { return _hintOffset; }
    IncomeType GetIncomeType() const override { return IncomeType::TrashRemove; }

    Event<DistanceCheckAgent&> OnAgentEnteredTrashArea;
    Event<TrashHintableTarget&> OnTrashDisposed;

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAgentEnter(DistanceCheckAgent& agent, DistanceCheckArea& area);

    Ref<Animator> _doorAnimator;
    Ref<DistanceCheckArea> _trashArea;
    Vec3 _hintOffset{0, 0.3f, 0};

    Ref<DistanceCheckSystem> _distanceCheckSystem;
    bool _isOpenState = false;
};

}  // namespace fernwick
