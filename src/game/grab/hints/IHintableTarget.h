#pragma once

#include "game/core/Game.h"
#include "game/core/enums/IncomeType.h"

namespace fernwick {

/// Something that a hint marker can point at.
class IHintableTarget {
public:
    virtual ~IHintableTarget() = default;

    /// There is nothing left to do here.
    Event<> OnCompleteHint;

    virtual SceneObject& Transform() const = 0;
    /// Metres from that object to the marker.
    virtual Vec3 HintOffset() const = 0;
    virtual IncomeType GetIncomeType() const = 0;
};

}  // namespace fernwick
