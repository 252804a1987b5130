#include "game/actors/face/attention/LocomotionAsEyeTarget.h"

#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"

namespace fernwick {

void LocomotionAsEyeTarget::Describe(Schema<LocomotionAsEyeTarget>& schema) { schema.NoSettings(); }

void LocomotionAsEyeTarget::Inject(Container& services) {
    services.Fill(_attentionModule, _locomotionAnimator, _persistentUpdateService);
}

void LocomotionAsEyeTarget::Start() { StartRoutine(WaitForSteeringPoint()); }

// The walking module makes its point when the actor starts, which may come after this.
Routine LocomotionAsEyeTarget::WaitForSteeringPoint() {
    co_await Until([this] { return _locomotionAnimator->TargetTemp() != nullptr; });
    _eyeTarget = EyeTarget::AddUnlisted(*_locomotionAnimator->TargetTemp());
    // The point ahead is all that it ever adds, and the first walk should not have to make room for it.
    _attentionModule->GetAdditionalTargets(*this).reserve(1);
}

void LocomotionAsEyeTarget::OnEnable() {
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &LocomotionAsEyeTarget::Tick},
                                             _handle, true);
}

void LocomotionAsEyeTarget::OnDisable() {
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _handle);
}

void LocomotionAsEyeTarget::Tick(float) {
    std::vector<Ref<EyeTarget>>& list = _attentionModule->GetAdditionalTargets(*this);
    list.clear();
    if (_eyeTarget && _locomotionAnimator->IsMoving()) list.push_back(_eyeTarget);
}

}  // namespace fernwick
