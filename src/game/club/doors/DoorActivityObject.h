#pragma once

#include "game/club/doors/Door.h"

namespace fernwick {

/// Keeps its object active only while a door is closed.
class DoorActivityObject final : public Component {
public:
    static void Describe(Schema<DoorActivityObject>& schema);

private:
    void Awake() override { _door->OnChangeState.Add(this, &DoorActivityObject::OnChangeState); }
    void OnChangeState(bool opened) { Owner().SetActive(!opened); }

    Ref<Door> _door;
};

}  // namespace fernwick
