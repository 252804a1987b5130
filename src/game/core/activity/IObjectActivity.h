#pragma once

#include "game/core/update/UpdateHandle.h"

namespace fernwick {

/// Puts its object to sleep while the player is far away. `IsActive` means awake.
class IObjectActivity : public IUpdateHandleActivity {
public:
    virtual void ActivateObject() = 0;
};

}  // namespace fernwick
