#pragma once

#include "game/core/Game.h"
#include "game/grab/hints/IHintableTarget.h"

namespace fernwick {

/// Lets a hint marker point at a place.
class ZoneHintableTarget final : public Component, public IHintableTarget {
public:
    static void Describe(Schema<ZoneHintableTarget>& schema);

    SceneObject& Transform() const override { return Owner(); }
    Vec3 HintOffset() const override { return _hintOffset; }
    IncomeType GetIncomeType() const override { return IncomeType::None; }

private:
    Vec3 _hintOffset{0, 0.3f, 0};  ///< Metres from the object to the marker.
};

}  // namespace fernwick
