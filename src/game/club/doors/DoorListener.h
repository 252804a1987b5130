#pragma once

#include "game/club/doors/Door.h"

namespace fernwick {

/// Hears the door on its own object while it is enabled.
class DoorListener : public Component {
protected:
    virtual void OnChangeState(bool opened) = 0;

private:
    void Awake() final { _door = GetComponent<Door>(); }
    void OnEnable() final { ListenWhileEnabled(_door, &Door::OnChangeState, &DoorListener::OnChangeState); }

    Ref<Door> _door;
};

}  // namespace fernwick
