#pragma once

#include "game/core/enums/TypeKeys.h"
#include "game/guests/idle/IdleStateBase.h"

namespace fernwick {

class ActorWorldPoints;
class AnimatorModule;
class PickupHoldModule;
class PickupPoolingItem;
class TrashThrowSystem;

/// A guest who stands and litters: it takes a piece of trash out of a pocket and lets it fall where it stands, again
/// and again while its activity lasts, until the club has as much lying about as it allows.
class ActorMakeTrashState final : public IdleStateBase {
public:
    static void Describe(Schema<ActorMakeTrashState>& schema);

    static constexpr float HoldDuration = 1;  ///< Seconds with the piece in hand before the drop.

    ActorStates StateID() const override { return ActorStates::MakeTrash; }
    bool UseStepByStep() const override { return true; }
    bool CanEnter() const override;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnInitializeState() override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnEndState() override;

    Ref<SceneObject> _trashPoint;
    std::vector<PickupTypes> _trashTypes;

    Ref<PickupHoldModule> _pickupHoldModule;
    Ref<ActorWorldPoints> _worldPoints;
    Ref<AnimatorModule> _animatorModule;
    Ref<TrashThrowSystem> _trashThrowSystem;

    Ref<PickupPoolingItem> _heldPickup;
};

}  // namespace fernwick
