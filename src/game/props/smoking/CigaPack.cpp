/*
 * Runs a pack that opens, gives out pooled cigarettes and closes. The open flag gates it: Open
 * sets it, and closing or taking a cigarette clears it. A cigarette leaves either through
 * TryTakeCigarette, which swaps it for the pack in the hand, or through DropCiga, when UpdateStep
 * notices a flick. Both place the real cigarette where the preview is and then hide the preview,
 * so that one seems to become the other. Cap and preview share one animation, killed before
 * another takes its place.
 */
#include "game/props/smoking/CigaPack.h"

#include "engine/physics/RigidBody.h"
#include "engine/scene/Tweens.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/grips/GripBase.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/props/smoking/Cigarette.h"

namespace fernwick {
namespace {
constexpr float FlickScale = 100;             ///< Metres to centimetres.
constexpr float ThrownOutPassThrough = 0.2f;  ///< Seconds that a thrown-out cigarette meets nothing.
}  // namespace

void CigaPack::Describe(Schema<CigaPack>& schema) {
    schema.Required("pickup", &CigaPack::_pickup)
        .Field("openDuration", &CigaPack::_openDuration)
        .Required("cigaPackCap", &CigaPack::_cigaPackCap)
        .Field("capCloseRotation", &CigaPack::_capCloseRotation)
        .Field("capOpenRotation", &CigaPack::_capOpenRotation)
        .Required("cigaPreview", &CigaPack::_cigaPreview)
        .Field("cigaPreviewClosePosition", &CigaPack::_cigaPreviewClosePosition)
        .Field("cigaPreviewOpenPosition", &CigaPack::_cigaPreviewOpenPosition)
        .Required("cigarettesPoolType", &CigaPack::_cigarettesPoolType)
        .Field("openSound", &CigaPack::_openSound)
        .Field("closeSound", &CigaPack::_closeSound)
        .Field("getCigaSound", &CigaPack::_getCigaSound)
        .Field("dropCigForceThreshold", &CigaPack::_dropCigForceThreshold)
        .Field("dropCigaForce", &CigaPack::_dropCigaForce);
}

void CigaPack::Inject(Container& services) {
    services.Fill(_objectPooler, _audioManager, _persistentUpdateService, _handsGrabber);
}

void CigaPack::OnEnable() {
    if (const Ref<GripBase> grip = _pickup->MainGrip())
        ListenWhileEnabled(grip, &GripBase::OnUngrab, &CigaPack::OnDrop);
    // A pack that was disabled while open comes back with its preview still showing.
    if (!_isOpen) _cigaPreview->SetActive(false);
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &CigaPack::UpdateStep},
                                             _updateHandle, true);
}

void CigaPack::OnDisable() {
    if (_persistentUpdateService) _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

bool CigaPack::IsHeld() const {
    const Ref<GripBase> grip = _pickup->MainGrip();
    return grip && grip->IsGrabbed();
}

void CigaPack::Open() {
    if (_isOpen) return;
    _isOpen = true;
    _cigaPreview->SetActive(true);
    // The flick measures from here: what the pack did before it opened throws nothing out.
    _previousPosition = Owner().Position();
    _deltaY = 0;
    // A closing animation still under way would hide the preview when it completes, just after it
    // was shown.
    _animation.Kill();
    Sequence sequence = Tweens::NewSequence(this);
    // The cap turns first and the preview rises after it, so opening takes twice the set duration;
    // Close runs the two in the opposite order.
    sequence.Append(Tweens::LocalRotate(*_cigaPackCap, Euler(_capOpenRotation), _openDuration));
    sequence.Append(Tweens::LocalMove(*_cigaPreview, _cigaPreviewOpenPosition, _openDuration));
    _animation = sequence;
    if (_openSound) _audioManager->PlaySound(_openSound, Owner().Position());
}

void CigaPack::Close(bool force) {
    // With force, even a pack already closed runs the closing animation and sound again.
    if (!force && !_isOpen) return;
    _isOpen = false;
    _animation.Kill();
    Sequence sequence = Tweens::NewSequence(this);
    sequence.Append(Tweens::LocalMove(*_cigaPreview, _cigaPreviewClosePosition, _openDuration));
    sequence.Append(Tweens::LocalRotate(*_cigaPackCap, Euler(_capCloseRotation), _openDuration));
    // The callback holds its own reference and tests it, since the preview may be gone when the
    // animation ends.
    const Ref<SceneObject> preview = _cigaPreview;
    sequence.OnComplete([preview] {
        if (preview) preview->SetActive(false);
    });
    _animation = sequence;
    if (_closeSound) _audioManager->PlaySound(_closeSound, Owner().Position());
}

void CigaPack::OnDrop(bool) { Close(false); }

Ref<PickupPoolingItem> CigaPack::TakeCigarette() {
    const Ref<PickupPoolingItem> item = _objectPooler->TryGet(_cigarettesPoolType);
    // When the pool gives nothing, TryTakeCigarette leaves the pack open in the hand, while
    // DropCiga closes it all the same.
    if (!item) return nullptr;
    // A pooled cigarette may have been used before, so its state is reset before it is given out.
    if (const Ref<Cigarette> cigarette = item->GetComponent<Cigarette>()) cigarette->ResetState();
    // The pose has to be taken before HidePreview moves the preview back.
    item->Owner().SetWorldPose(_cigaPreview->WorldPose());
    return item;
}

void CigaPack::HidePreview() {
    _cigaPreview->SetActive(false);
    // Put back at once, because taking a cigarette by hand runs no closing move for the preview,
    // and the next opening must start from here.
    _cigaPreview->SetLocalPosition(_cigaPreviewClosePosition);
}

void CigaPack::TryTakeCigarette() {
    if (!_isOpen || !IsHeld()) return;
    const Ref<PickupPoolingItem> item = TakeCigarette();
    if (!item) return;
    // Closed before the hand lets go, so that letting go does not close it a second time, with its sound.
    _isOpen = false;
    _handsGrabber->Drop();
    _handsGrabber->Grab(item->GetPickup()->MainGrip().Get(), HandType::Right);
    HidePreview();
    if (_getCigaSound) _audioManager->PlaySound(_getCigaSound, Owner().Position());
    // Stops an opening still under way; only the cap is left to close, as the preview is already
    // hidden.
    _animation.Kill();
    _animation = Tweens::LocalRotate(*_cigaPackCap, Euler(_capCloseRotation), _openDuration);
}

void CigaPack::UpdateStep(float) {
    if (!_isOpen || !IsHeld()) return;
    const Vec3 position = Owner().Position();
    // Movement since the last update along the pack's own up axis, so tilting the pack tilts the
    // flick with it. It is a distance per update, not a speed: 0.02 m upward gives 2.
    const float flick = FlickScale * Owner().InverseTransformDirection(position - _previousPosition).y;
    // Throws at the turn from up to down, if the update just before rose by more than the
    // threshold. With a threshold of 1, steps of 2 and -0.5 throw; 2, 0.5 and -0.5 do not, since
    // the last rise was only 0.5.
    if (flick < 0 && _deltaY > _dropCigForceThreshold) DropCiga();
    _deltaY = flick;
    _previousPosition = position;
}

void CigaPack::DropCiga() {
    if (const Ref<PickupPoolingItem> item = TakeCigarette()) {
        const Ref<Pickup> pickup = item->GetPickup();
        if (const Ref<RigidBody> body = pickup->RigidbodyRoot()) {
            body->WakeUp();
            // Any speed left in the body is removed first, so that the throw depends on the
            // impulse alone.
            body->Stop();
            body->AddForce(Owner().Up() * _dropCigaForce, ForceMode::Impulse);
        }
        StartRoutine(DeactivateCollision(pickup));
    }
    // Reached with an empty pool too: nothing flies out, but the pack still closes.
    HidePreview();
    Close(true);
}

Routine CigaPack::DeactivateCollision(Ref<Pickup> cigarette) {
    // Out of the pack without knocking against the hand that holds it.
    cigarette->Arbiter().Claim(this, {.reason = PickupHolding::Thrown,
                                      .mode = BodyMode::Dynamic,
                                      .excludeLayers = LayerMask::Of({"Hands", "Player"})});
    co_await Seconds(ThrownOutPassThrough);
    // The cigarette may be gone after the wait. The claim is released under the same owner that
    // made it, which ends the excluded layers.
    if (cigarette) cigarette->Arbiter().Release(this);
}

}  // namespace fernwick
