/*
 * Handles presses on a marker and shows or hides a zone's hint. A press on an approached marker
 * looks up the tools its target accepts, hands them to the pickup service and enlarges the badge;
 * the release scales it back. Both scalings share one tween handle.
 */
#include "game/hud/hints/ExternalUsableHintTarget.h"

#include "engine/scene/Tweens.h"
#include "game/hud/hints/HintTarget.h"
#include "game/player/items/tools/PickupTypesSelection.h"
#include "game/player/items/tools/ToolPickupService.h"
#include "game/player/zones/ZoneInteractionBase.h"

namespace fernwick {

using Self = ExternalUsableHintTarget;

void ExternalUsableHintTarget::Describe(Schema<ExternalUsableHintTarget>& schema) {
    schema.Required("hintTarget", &Self::hintTarget)
        .Required("scalePoint", &Self::scalePoint)
        .Field("pressAnimationDuration", &Self::pressAnimationDuration)
        .Field("pressDownScale", &Self::pressDownScale)
        .Field("pressDownEase", &Self::pressDownEase)
        .Field("pressUpEase", &Self::pressUpEase)
        .Field("allowCameraMovementOnDrag", &Self::allowCameraMovementOnDrag);
}

void ExternalUsableHintTarget::Inject(Container& services) { services.Fill(_toolPickupService); }

bool ExternalUsableHintTarget::Hovering() const { return hintTarget && hintTarget->IsApproached(); }

// From afar the tap does nothing; close by, a tool that the target takes, unless one is in the hand already.
void ExternalUsableHintTarget::OnPressDown() {
    if (!hintTarget->IsApproached()) return;
    // The marker may have no target, and the target may list no tools; the press then picks
    // nothing up but still animates.
    if (const Ref<SceneObject> target = hintTarget->TargetTransform()) {
        if (const Ref<PickupTypesSelection> tools = target->GetComponent<PickupTypesSelection>())
            _toolPickupService->Pickup(tools->Pickups());
    }
    ScaleTo(pressDownScale, pressDownEase);
}

void ExternalUsableHintTarget::OnPressUp() { ScaleTo(Vec3(1), pressUpEase); }

void ExternalUsableHintTarget::ScaleTo(Vec3 scale, Ease ease) {
    // A release can come before the press animation ends; without this, two tweens would drive the
    // same scale at once.
    _scaleAnimation.Kill();
    _scaleAnimation = Tweens::Scale(*scalePoint, scale, pressAnimationDuration).SetEase(ease);
}

void ZoneTutorialHint::Describe(Schema<ZoneTutorialHint>& schema) {
    schema.Required("hintObject", &ZoneTutorialHint::hintObject)
        .Required("zoneInteraction", &ZoneTutorialHint::zoneInteraction);
}

// Sets the first state, because the listener added in OnEnable hears only of changes and the
// player may already stand in the zone.
void ZoneTutorialHint::Start() { hintObject->SetActive(zoneInteraction->PlayerInZone()); }

void ZoneTutorialHint::OnEnable() {
    ListenWhileEnabled(zoneInteraction, &ZoneInteractionBase::PlayerInZoneChanged,
                       &ZoneTutorialHint::OnPlayerInZoneChanged);
}

}  // namespace fernwick
