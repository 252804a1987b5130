#pragma once

#include "game/core/Game.h"
#include "game/core/enums/TypeKeys.h"

namespace fernwick {

class PickupPooling;

/// Whether a guest may go for one of the pickups that the player is meant to find, while few of them are about.
class ActorTaskTargets final : public Component {
public:
    static void Describe(Schema<ActorTaskTargets>& schema);

    /// One chance in `targetPickupsUsingChance`, and fewer than `targetPickupsMaxCount` such pickups in play.
    bool CanUseTargetPickupTypes() const;

    const TypeMask<PickupTypes>& TargetPickupTypes() const { return _targetPickupTypes; }
    void SetTargetPickupTypes(TypeMask<PickupTypes> types) { _targetPickupTypes = types; }

private:
    TypeMask<PickupTypes> _targetPickupTypes;
    int _targetPickupsUsingChance = 2;  ///< One call in this many may say yes.
    int _targetPickupsMaxCount = 2;     ///< Pickups of the types that may be in play at once.
    Ref<PickupPooling> _pickupPooling;
};

}  // namespace fernwick
