#pragma once

#include "game/hud/billboards/BasicBillboard.h"

namespace fernwick {

/// A world canvas that faces the camera. Its buttons are pressed with the main camera's ray, as every canvas's are, so
/// it needs no camera of its own.
class Billboard final : public BasicBillboard {
public:
    static void Describe(Schema<Billboard>& schema);

private:
    void Awake() override;
};

}  // namespace fernwick
