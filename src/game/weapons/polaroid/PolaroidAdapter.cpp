/*
 * Turns presses of the use button into the camera's steps through _state. From Idle a press starts
 * the Hold routine, which calls StartCapture after the delay; OnPhotoReady moves Capturing to
 * PhotoReady, and the next press collects the card and returns to Idle. Releasing early or letting
 * go of the camera also leads back to Idle.
 */
#include "game/weapons/polaroid/PolaroidAdapter.h"

#include "engine/animation/clips/AnimationClip.h"
#include "engine/ui/draw/Sprite.h"
#include "game/grab/grips/GripBase.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/player/hands/PlayerAnimatorService.h"
#include "game/weapons/polaroid/Polaroid.h"

namespace fernwick {

void PolaroidAdapter::Describe(Schema<PolaroidAdapter>& schema) {
    using Self = PolaroidAdapter;
    schema.Extends<PressFeedback>()
        .Field("polaroid", &Self::polaroid)
        .Field("startUseClip", &Self::startUseClip)
        .Field("usingClip", &Self::usingClip)
        .Field("useSprite", &Self::useSprite)
        .Field("snapshotDelay", &Self::snapshotDelay);
}

void PolaroidAdapter::Inject(Container& services) {
    _playerAnimatorService = services.TryResolve<PlayerAnimatorService>();
    _handsGrabber = services.TryResolve<HandsGrabber>();
}

void PolaroidAdapter::Awake() {
    if (!polaroid) polaroid = GetComponent<Polaroid>();
    // The rest of the class uses the camera without checking it, so a missing one stops here.
    if (!polaroid) throw std::invalid_argument(Owner().Path() + ": the button has no camera beside it");
}

void PolaroidAdapter::OnEnable() {
    ListenWhileEnabled(polaroid, &Polaroid::OnPhotoReady, &PolaroidAdapter::OnPhotoReady);
    if (_handsGrabber) ListenWhileEnabled(_handsGrabber, &HandsGrabber::OnEndUngrab, &PolaroidAdapter::OnEndUngrab);
}

void PolaroidAdapter::OnDisable() { _holdRoutine.Stop(); }

void PolaroidAdapter::BeginUse() {
    switch (_state) {
        case CaptureState::Capturing: return;
        case CaptureState::PhotoReady:
            // Idle before the call: collecting drops the camera, and if that raises OnEndUngrab,
            // any other state would make it cancel the very photo being collected.
            _state = CaptureState::Idle;
            polaroid->CollectPhotocard(HandType::Right);
            return;
        case CaptureState::Idle:
            _state = CaptureState::Capturing;
            PlayPressFeedback();
            if (startUseClip && _playerAnimatorService)
                _playerAnimatorService->PlayItemUsingAnimation(startUseClip, usingClip);
            _holdRoutine = StartRoutine(Hold());
            return;
    }
}

Routine PolaroidAdapter::Hold() {
    co_await Seconds(snapshotDelay);
    // Cleared before the shot, so a release from here on finds no hold to stop and the photo
    // prints to its end.
    _holdRoutine = {};
    polaroid->StartCapture();
}

void PolaroidAdapter::StopUse() {
    // With a delay of 1 second, a release at 0.6 calls the shot off, while one at 1.2 leaves it
    // printing.
    if (_state == CaptureState::Capturing && _holdRoutine.IsRunning()) {
        _holdRoutine.Stop();
        _holdRoutine = {};
        _state = CaptureState::Idle;
    }
    StopPressFeedback();
    if (_playerAnimatorService) _playerAnimatorService->StopItemUsingAnimation();
}

void PolaroidAdapter::OnPhotoReady() {
    // A photo that this button isn't waiting for leaves the state alone.
    if (_state == CaptureState::Capturing) _state = CaptureState::PhotoReady;
}

// Let go of while it prints, or with a card in it: that photo is lost.
void PolaroidAdapter::OnEndUngrab(GripBase& grip, HandType) {
    if (_state == CaptureState::Idle || grip.GetPickup() != polaroid->Pickup()) return;
    _holdRoutine.Stop();
    _holdRoutine = {};
    polaroid->CancelCapture();
    _state = CaptureState::Idle;
}

}  // namespace fernwick
