/*
 * Follows grabs and carries of one actor's bones and keeps their tag and grab history in step.
 * Events from the bone pickups and from the optional carry service end in the same pair, Grabbed
 * and Ungrabbed. The flag _currentState records whether the tag is on, and _tagRemoval holds the
 * pending removal that a new grab cancels. Inject has to come before InitializeModule, which reads
 * the ragdoll's bones and subscribes to both sources.
 */
#include "game/actors/body/hits/HittableRagdollModule.h"

#include "engine/scene/Tweens.h"
#include "game/actors/body/carry/ActorCarryService.h"
#include "game/actors/body/ragdoll/ActorBone.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/framework/Actor.h"
#include "game/grab/hand/GrabHistory.h"
#include "game/grab/pickups/Pickup.h"

namespace fernwick {

void HittableRagdollModule::Describe(Schema<HittableRagdollModule>& schema) {
    schema.Extends<ActorModule>()
        .Field("hittableTag", &HittableRagdollModule::_hittableTag)
        .Field("hittableTagRemoveDelay", &HittableRagdollModule::_hittableTagRemoveDelay);
}

void HittableRagdollModule::Inject(Container& services) {
    services.Fill(_actor, _ragdollModule);
    _grabHistory = services.TryResolve<GrabHistory>();
    _carryService = services.TryResolve<ActorCarryService>();
}

void HittableRagdollModule::InitializeModule() {
    _actorBones.assign(_ragdollModule->Bones().begin(), _ragdollModule->Bones().end());
    _bonePickups.clear();
    // A missing bone leaves a null entry, so loops over these lists test each element.
    for (const Ref<ActorBone>& bone : _actorBones) _bonePickups.push_back(bone ? bone->Pickup() : nullptr);
    Listen(true);
}

void HittableRagdollModule::OnDestroy() {
    _tagRemoval.Kill();
    Listen(false);
}

// The hand takes a bone through its pickup; the carry of a knocked-out guest holds it without one, and says so itself.
void HittableRagdollModule::Listen(bool listen) {
    for (const Ref<Pickup>& pickup : _bonePickups) {
        if (!pickup) continue;
        pickup->OnGrabbed.SetListening(listen, this, &HittableRagdollModule::OnBoneGrabbed);
        pickup->OnUngrabbed.SetListening(listen, this, &HittableRagdollModule::OnBoneUngrabbed);
    }
    if (!_carryService) return;
    _carryService->OnPickedUp.SetListening(listen, this, &HittableRagdollModule::OnCarryStarted);
    _carryService->OnDropped.SetListening(listen, this, &HittableRagdollModule::OnCarryEnded);
    _carryService->OnThrown.SetListening(listen, this, &HittableRagdollModule::OnCarryEnded);
}

void HittableRagdollModule::OnBoneGrabbed(GripBase& grip, HandType) {
    if (const Ref<Pickup> pickup = grip.GetPickup()) Grabbed(*pickup);
}

void HittableRagdollModule::OnBoneUngrabbed(GripBase& grip) {
    if (const Ref<Pickup> pickup = grip.GetPickup()) Ungrabbed(*pickup);
}

void HittableRagdollModule::OnCarryStarted() {
    // The service may be carrying another actor, whose carry must not tag these bones.
    if (_carryService->CurrentActor() != _actor) return;
    _carriedPickup = _carryService->CurrentPickup();
    if (_carriedPickup) Grabbed(*_carriedPickup);
}

void HittableRagdollModule::OnCarryEnded() {
    // The end events name no actor; a remembered pickup shows that the carry was this one's.
    // Emptying it first makes a second end event do nothing.
    if (const Ref<Pickup> released = std::exchange(_carriedPickup, nullptr)) Ungrabbed(*released);
}

void HittableRagdollModule::Grabbed(const Pickup& held) {
    // Grabbed again 1 s into a 1.5 s delay, the bones keep their tag: the removal is cancelled and
    // _currentState is still true, so nothing is retagged.
    _tagRemoval.Kill();
    if (!_currentState) {
        _currentState = true;
        TagBones(_hittableTag);
    }
    if (_grabHistory) {
        for (const Ref<Pickup>& pickup : _bonePickups) {
            if (pickup && pickup.Get() != &held) _grabHistory->ForceAddToHistory(*pickup, true);
        }
    }
    Log::Info("{} actor grabbed", held.Owner().Name());
}

void HittableRagdollModule::Ungrabbed(const Pickup& released) {
    // With two bones held, letting go of one changes nothing while the other still reports a grab.
    if (!IsAllBonesUngrabbed()) return;
    _tagRemoval = Tweens::DelayedCall(this, _hittableTagRemoveDelay, [this] {
        // ChangeHittableState may have cleared the flag during the wait, and then the tags are
        // left alone.
        if (!std::exchange(_currentState, false)) return;
        TagBones("");
    });
    if (_grabHistory) {
        for (const Ref<Pickup>& pickup : _bonePickups) {
            if (pickup && pickup.Get() != &released) _grabHistory->ForceSetUngrabbedInHistory(*pickup);
        }
    }
    Log::Info("{} actor ungrabbed", released.Owner().Name());
}

void HittableRagdollModule::ChangeHittableState(bool state) {
    // Asking for the state already set leaves the tags untouched.
    if (state == _currentState) return;
    _currentState = state;
    TagBones(state ? _hittableTag : "");
}

bool HittableRagdollModule::IsAllBonesUngrabbed() const {
    return std::ranges::none_of(_bonePickups,
                                [](const Ref<Pickup>& pickup) { return pickup && pickup->CheckIsGrabbed(); });
}

void HittableRagdollModule::TagBones(std::string_view tag) const {
    for (const Ref<ActorBone>& bone : _actorBones) {
        if (bone) bone->Owner().SetTag(std::string(tag));
    }
}

}  // namespace fernwick
