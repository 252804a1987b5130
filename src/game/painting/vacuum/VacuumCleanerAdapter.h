#pragma once

#include "game/player/adapters/PressFeedback.h"
#include "game/player/items/IItem.h"

namespace fernwick {

class HandVacuumCleaner;
class PlayerAnimatorService;
class VacuumCleaner;

/// Puts the hand vacuum on the use button: the suction and its show run while it is held down.
class VacuumCleanerAdapter final : public PressFeedback, public IUsable {
public:
    static void Describe(Schema<VacuumCleanerAdapter>& schema);

    Asset<Sprite> UseSprite() const override { return _useSprite; }
    void BeginUse() override;
    void StopUse() override;

private:
    void Inject(Container& services) override;

    Ref<VacuumCleaner> _vacuumCleaner;
    Ref<HandVacuumCleaner> _handVacuumCleaner;
    Asset<Sprite> _useSprite;
    Asset<AnimationClip> _startUseClip;
    Asset<AnimationClip> _usingClip;  ///< Loops until the release.

    Ref<PlayerAnimatorService> _playerAnimatorService;
};

}  // namespace fernwick
