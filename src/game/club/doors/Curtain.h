#pragma once

#include "game/club/doors/DoorListener.h"

namespace fernwick {

/// Swaps between two sets of colliders, for a door whose leaves carry none.
class Curtain final : public DoorListener {
public:
    static void Describe(Schema<Curtain>& schema);

private:
    void OnChangeState(bool opened) override;

    Ref<SceneObject> _closedCollidersObject;
    Ref<SceneObject> _openedCollidersObject;
};

}  // namespace fernwick
