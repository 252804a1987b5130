#pragma once

#include "game/grab/grips/GripBase.h"
#include "game/player/input/IPlayerInputFacade.h"

namespace fernwick {

/// Makes the hit button the trigger of an item, while its grip is held.
class PickupTriggerPresser final : public Component {
public:
    static void Describe(Schema<PickupTriggerPresser>& schema);

    Event<> OnPress;
    /// Also when it is dropped with the trigger down.
    Event<> OnUnpress;

private:
    void Inject(Container& services) override { services.Fill(_playerInput); }
    void OnEnable() override;
    void SetPressed(bool pressed);
    void OnUngrab(bool fromRegrab);

    Ref<GripBase> _grip;

    Ref<IPlayerInputFacade> _playerInput;
    bool _isPressed = false;
};

}  // namespace fernwick
