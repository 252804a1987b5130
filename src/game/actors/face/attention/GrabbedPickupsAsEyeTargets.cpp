/*
 * Follows the player's grabs and keeps, for each hand, the eye target of the pickup it holds. The
 * two grab events change that map, and `Refresh` then copies it into the list that the attention
 * module keeps for this component. A grab also asks the module to look at the target at once,
 * while letting go only withdraws the candidate.
 */
#include "game/actors/face/attention/GrabbedPickupsAsEyeTargets.h"

#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/framework/Actor.h"
#include "game/grab/grips/GripBase.h"
#include "game/grab/hand/HandsGrabber.h"

namespace fernwick {

void GrabbedPickupsAsEyeTargets::Describe(Schema<GrabbedPickupsAsEyeTargets>& schema) { schema.NoSettings(); }

void GrabbedPickupsAsEyeTargets::Inject(Container& services) {
    services.Fill(_attentionModule, _actorBase);
    // Where there is no player's hand, there is nothing to watch.
    _handsGrabber = services.TryResolve<HandsGrabber>();
}

void GrabbedPickupsAsEyeTargets::Start() {
    _selfEyeTarget = EyeTarget::FindOwn(_actorBase->Owner());
    // One for each hand, made now rather than as the first thing is grabbed.
    _attentionModule->GetAdditionalTargets(*this).reserve(2);
}

void GrabbedPickupsAsEyeTargets::OnEnable() {
    if (!_handsGrabber) return;
    ListenWhileEnabled(_handsGrabber, &HandsGrabber::OnEndGrab, &GrabbedPickupsAsEyeTargets::OnEndGrab);
    ListenWhileEnabled(_handsGrabber, &HandsGrabber::OnEndUngrab, &GrabbedPickupsAsEyeTargets::OnEndUngrab);
}

void GrabbedPickupsAsEyeTargets::OnDisable() { _handTargets.clear(); }

void GrabbedPickupsAsEyeTargets::OnEndGrab(GripBase& grip, HandType hand) {
    const Ref<Pickup> pickup = grip.GetPickup();
    const Ref<EyeTarget> target = pickup ? pickup->GetComponent<EyeTarget>() : nullptr;
    // Ends here for a grip without a pickup, a pickup without an eye target, and the actor's own
    // target, which it must not look at.
    if (!target || target == _selfEyeTarget) return;
    // A hand that already has an entry keeps it: `try_emplace` does not overwrite.
    _handTargets.try_emplace(hand, target);
    Refresh();
    _attentionModule->SetTarget(target);
}

void GrabbedPickupsAsEyeTargets::OnEndUngrab(GripBase&, HandType hand) {
    _handTargets.erase(hand);
    Refresh();
}

void GrabbedPickupsAsEyeTargets::Refresh() {
    std::vector<Ref<EyeTarget>>& list = _attentionModule->GetAdditionalTargets(*this);
    // Rebuilt whole from the map. Clearing keeps the room reserved in `Start`, so two hands fit
    // without a new allocation.
    list.clear();
    for (const auto& [hand, target] : _handTargets) list.push_back(target);
}

}  // namespace fernwick
