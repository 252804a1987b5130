#pragma once

#include "game/grab/grips/GripBase.h"

namespace fernwick {

/// Marks the grip that the collider on its object stands for.
class ColliderToGrip final : public Component {
public:
    static void Describe(Schema<ColliderToGrip>& schema);

    bool IsActive() const { return _isActive; }
    void SetIsActive(bool active) { _isActive = active; }

private:
    Ref<GripBase> _gripBase;
    bool _isActive = true;
};

}  // namespace fernwick
