/*
 * Takes a picture in three stages. StartCapture renders once into a new texture and starts two
 * routines, one sliding the card out and one fading the square. Develop ends the slide and raises
 * OnPhotoReady. CollectPhotocard gives the texture to a pooled Photocard and puts that in the
 * hand. _isBusy marks the printing and _photoReady the waiting card, never both together, and no
 * shot starts while either is set; CancelCapture leads back from both.
 */
#include "game/weapons/polaroid/Polaroid.h"

#include "engine/render/pipeline/Camera.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/texture/RenderTexture.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/grips/GripBase.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/weapons/polaroid/PickupScaler.h"

namespace fernwick {
namespace {

const PropertyId BaseMapId("_BaseMap");
const PropertyId BaseColorId("_BaseColor");
constexpr Color Shown{1, 1, 1, 1};
constexpr Color Faded{1, 1, 1, 0};

}  // namespace

void Polaroid::Describe(Schema<Polaroid>& schema) {
    using Self = Polaroid;
    schema.Required("pickup", &Self::_pickup)
        .Required("camera", &Self::_camera)
        .Field("resolution", &Self::_resolution)
        .Field("resolutionPhoto", &Self::_resolutionPhoto)
        .Field("photoSound", &Self::_photoSound)
        .Field("photocardType", &Self::photocardType)
        .Required("photoCardTransform", &Self::_photoCardTransform)
        .Field("photoCardLerp", &Self::_photoCardLerp)
        .Required("photoSquare", &Self::_photoSquare)
        .Field("liveViewScreen", &Self::_liveViewScreen)
        .Field("photoCardDuration", &Self::_photoCardDuration)
        .Field("alphaDuration", &Self::_alphaDuration)
        .Field("emotionDuration", &Self::_emotionDuration)
        .Field("emotionDotGreater", &Self::_emotionDotGreater);
}

void Polaroid::Inject(Container& services) {
    services.Fill(_handsGrabber, _objectPooler, _audioManager, _persistentUpdateService);
}

void Polaroid::Awake() {
    if (_resolution <= 0 || _resolutionPhoto <= 0)
        throw std::invalid_argument(Owner().Path() + ": both of the camera's resolutions must be above 0");
    _renderTexture =
        std::make_shared<RenderTexture>(RenderTextureSettings{.width = _resolution, .height = _resolution});
    _camera->SetTarget(_renderTexture);
    // Off until UpdateStep finds the camera held. A photo doesn't depend on this, since
    // StartCapture renders by an explicit call.
    _camera->SetEnabled(false);
    if (_liveViewScreen) {
        _liveViewScreen->Properties().SetTexture(BaseMapId, _renderTexture);
        _liveViewScreen->SetEnabled(false);
    }
}

void Polaroid::Start() { OnActivateObject(); }

void Polaroid::OnActivateObject() { SetUpdatesRegistered(true); }
void Polaroid::OnDeactivateObject() { SetUpdatesRegistered(false); }

void Polaroid::OnDisable() { SetUpdatesRegistered(false); }

void Polaroid::OnDestroy() {
    _photoCardTween.Stop();
    _alphaTween.Stop();
}

void Polaroid::SetUpdatesRegistered(bool registered) {
    // Start, activation and disabling may repeat one another; only a real change reaches the
    // service, so the step is never registered twice. After OnDisable it is OnActivateObject that
    // brings it back.
    if (std::exchange(_areUpdatesRegistered, registered) == registered) return;
    if (registered)
        _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &Polaroid::UpdateStep},
                                                 _updateHandle, false);
    else
        _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

// The lens looks out only while the camera is held and has no photo in it: a camera on a shelf costs nothing.
void Polaroid::UpdateStep(float) {
    _isActive = _pickup->CheckIsGrabbed() && !_isBusy && !_photoReady;
    if (_camera->IsEnabled() != _isActive) _camera->SetEnabled(_isActive);
    // The screen on its back shows what the lens sees for as long as it looks.
    if (_liveViewScreen && _liveViewScreen->IsEnabled() != _isActive) _liveViewScreen->SetEnabled(_isActive);
}

void Polaroid::StartCapture() {
    if (_isBusy || _photoReady) return;
    _audioManager->PlaySound(_photoSound, Owner().Position());
    // A new texture for each shot, because the card that was collected last still shows the one
    // before.
    _photoTemp =
        std::make_shared<RenderTexture>(RenderTextureSettings{.width = _resolutionPhoto, .height = _resolutionPhoto});
    _camera->SetTarget(_photoTemp);
    _camera->Render();
    // Back to the live texture at once, or the next live frame would be drawn over the photo.
    _camera->SetTarget(_renderTexture);
    _photoSquare->Properties().SetTexture(BaseMapId, _photoTemp);
    // From the next UpdateStep this also turns the lens and the screen off.
    _isBusy = true;
    _photoCardTween = StartRoutine(Develop());
    // The camera is passed as a parameter, not captured: the closure is gone after this statement,
    // while the routine keeps its parameters for as long as it runs.
    _alphaTween = StartRoutine([](Polaroid& self) -> Routine {
        for (float elapsed = 0; elapsed < self._alphaDuration;) {
            elapsed += Time::DeltaTime();
            self._photoSquare->Properties().SetColor(BaseColorId,
                                                     Lerp(Shown, Faded, Clamp01(elapsed / self._alphaDuration)));
            co_await NextFrame();
        }
        self._photoSquare->Properties().SetColor(BaseColorId, Faded);
    }(*this));
}

Routine Polaroid::Develop() {
    for (float elapsed = 0; elapsed < _photoCardDuration;) {
        elapsed += Time::DeltaTime();
        // With a slide of 2 seconds, the card is a quarter of the way out after half a second.
        _photoCardLerp.UpdateLerp(Clamp01(elapsed / _photoCardDuration));
        co_await NextFrame();
    }
    _photoCardLerp.UpdateLerp(1);
    _photoCardTween = {};
    // Both flags change before the event, so that a listener already sees the photo as ready and
    // may collect it from inside the call.
    _isBusy = false;
    _photoReady = true;
    OnPhotoReady();
}

// The square lets go of the picture before the camera does.
void Polaroid::CancelCapture() {
    if (!_isBusy && !_photoReady) return;
    // Develop has to stop before the flags are cleared, or it would go on to announce a photo that
    // no longer exists.
    _photoCardTween.Stop();
    _alphaTween.Stop();
    _photoCardTween = {};
    _alphaTween = {};
    _photoSquare->Properties().SetTexture(BaseMapId, nullptr);
    _photoTemp = nullptr;
    // The card on the camera goes back to the start of its slide, ready for the next shot.
    _photoCardLerp.UpdateLerp(0);
    _photoSquare->Properties().SetColor(BaseColorId, Faded);
    _isBusy = false;
    _photoReady = false;
}

void Polaroid::CollectPhotocard(HandType handType) {
    if (!_photoReady) return;
    // The hand is emptied first, because HandOver grabs the card with this same hand a frame
    // later.
    _handsGrabber->Drop(handType, false, false);
    const Ref<PickupPoolingItem> item = _objectPooler->TryGet(photocardType, true);
    const Ref<Photocard> card = item ? item->Owner().GetComponent<Photocard>() : nullptr;
    if (!card) return;
    // The card now holds the texture too, so letting go of _photoTemp below doesn't take the
    // picture from it.
    card->SetupPhoto(_photoTemp);
    card->Owner().SetWorldPose(_photoCardTransform->WorldPose());
    // Sets the card to its first size, since one from the pool may still have the size it grew to
    // in a hand.
    if (card->PickupScaler()) card->PickupScaler()->Scaling();
    StartRoutine(HandOver(card->Owner(), handType));
    _photoTemp = nullptr;
    _photoCardLerp.UpdateLerp(0);
    _photoReady = false;
}

Routine Polaroid::HandOver(Ref<SceneObject> card, HandType handType) {
    co_await NextFrame();
    if (!card) co_return;
    // The slot may have moved during the frame's wait, so the card is placed on it again just
    // before the grab.
    card->SetWorldPose(_photoCardTransform->WorldPose());
    const Ref<Photocard> photo = card->GetComponent<Photocard>();
    if (photo && photo->Grip()) _handsGrabber->Grab(photo->Grip().Get(), handType, {.playSound = true});
}

void Photocard::Describe(Schema<Photocard>& schema) {
    schema.Required("renderer", &Photocard::_renderer).Field("gripBase", &Photocard::_gripBase);
}

void Photocard::Awake() {
    _pickupScaler = GetComponent<class PickupScaler>();
    _pickup = GetComponent<fernwick::Pickup>();
    // A grip set in the fields wins; the pickup's main grip only fills the gap, so _pickup must be
    // found before this.
    if (!_gripBase && _pickup) _gripBase = _pickup->MainGrip();
}

void Photocard::SetupPhoto(Asset<Texture> texture) {
    _photo = std::move(texture);
    _renderer->Properties().SetTexture(BaseMapId, _photo);
}

}  // namespace fernwick
