#include "game/painting/vacuum/VacuumCleanerAdapter.h"

#include "engine/animation/clips/AnimationClip.h"
#include "engine/ui/draw/Sprite.h"
#include "game/painting/vacuum/HandVacuumCleaner.h"
#include "game/painting/vacuum/VacuumCleaner.h"
#include "game/player/hands/PlayerAnimatorService.h"

namespace fernwick {

void VacuumCleanerAdapter::Describe(Schema<VacuumCleanerAdapter>& schema) {
    schema.Extends<PressFeedback>()
        .Required("vacuumCleaner", &VacuumCleanerAdapter::_vacuumCleaner)
        .Required("handVacuumCleaner", &VacuumCleanerAdapter::_handVacuumCleaner)
        .Field("useSprite", &VacuumCleanerAdapter::_useSprite)
        .Field("startUseClip", &VacuumCleanerAdapter::_startUseClip)
        .Field("usingClip", &VacuumCleanerAdapter::_usingClip);
}

void VacuumCleanerAdapter::Inject(Container& services) { services.Fill(_playerAnimatorService); }

void VacuumCleanerAdapter::BeginUse() {
    _vacuumCleaner->StartVacuum();
    _handVacuumCleaner->StartVacuum();
    PlayPressFeedback();
    _playerAnimatorService->PlayItemUsingAnimation(_startUseClip, _usingClip);
}

void VacuumCleanerAdapter::StopUse() {
    _vacuumCleaner->StopVacuum();
    _handVacuumCleaner->StopVacuum();
    StopPressFeedback();
    _playerAnimatorService->StopItemUsingAnimation();
}

}  // namespace fernwick
