#include "game/messes/scraper/Gum.h"

#include "engine/render/renderers/LineRenderer.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/speed/Speedometer.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/grips/GripBase.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/helpers/PickupDistanceUngrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/messes/scraper/ScrapperCleanable.h"
#include "game/messes/scraper/ScrapperCleanablesContainer.h"

namespace fernwick {

namespace {
/// Slower than this, in metres a second, it makes no sound.
constexpr float QuietSpeed = 0.1f;
constexpr float StartVolume = 0.2f;
/// The volume goes from the first to the sum of both as the speed goes from 0 to 1 m/s.
constexpr float LeastVolume = 0.3f;
constexpr float VolumeRange = 0.7f;
/// Pulled out this far, the strand is at its thinnest, as thin as this share of its width.
constexpr float ThinnestShare = 0.3f;
}  // namespace

using Self = Gum;

void Gum::Describe(Schema<Gum>& schema) {
    schema.Required("loopSound", &Self::_loopSound).Field("strand", &Self::_strand);
}

void Gum::Inject(Container& services) {
    services.Fill(_audioManager, _persistentUpdateService);
    _handsGrabber = services.TryResolve<HandsGrabber>();
}

void Gum::Awake() {
    _speedometer = GetComponent<Speedometer>();
    _pickup = GetComponent<Pickup>();
    _distanceUngrabber = GetComponent<PickupDistanceUngrabber>();
    _cleanable = GetComponent<ScrapperCleanable>();
    _scrapperCleanablesContainer = GetComponentInParent<ScrapperCleanablesContainer>(Inactive::Include);
    if (!_pickup || !_cleanable || !_scrapperCleanablesContainer)
        throw std::invalid_argument(Owner().Path() + ": gum needs a pickup, a piece's part and a patch above it");
    if (_strand) {
        _strandWidth = _strand->Width();
        _strand->SetWorldSpace(true);
        _strand->SetPositionCount(2);
        _strand->SetEnabled(false);
    }
}

// Its patch is switched on and off as it is put up and taken away again. It steps only while something holds it, and
// until its strand and sound are off again: most of the club's gum lies stuck where nobody touches it.
void Gum::OnEnable() {
    ListenWhileEnabled(_scrapperCleanablesContainer, &ScrapperCleanablesContainer::OnFullyDisconnected,
                       &Self::OnFullyDisconnectedHandler);
    ListenWhileEnabled(_scrapperCleanablesContainer, &ScrapperCleanablesContainer::OnPatchReset, &Self::OnResetHandler);
    ListenWhileEnabled(_pickup, &Pickup::OnGrabbed, [this](GripBase&, HandType) { StartStepping(); });
    // Taken by the tongs.
    if (const Ref<GripBase> grip = _pickup->MainGrip())
        ListenWhileEnabled(grip, &GripBase::OnGrabByOther, &Self::StartStepping);
    _isActivated = true;
    if (_pickup->CheckIsGrabbed()) StartStepping();
}

void Gum::OnDisable() {
    TryStopMoveSound();
    Stretch(false);
    StopStepping();
}

void Gum::OnActivateObject() {
    _isActivated = true;
    if (_pickup->CheckIsGrabbed()) StartStepping();
}

void Gum::OnDeactivateObject() {
    _isActivated = false;
    StopStepping();
}

void Gum::StartStepping() {
    if (_isUpdateRegistered || !_isActivated || !IsActiveAndEnabled()) return;
    _isUpdateRegistered = true;
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &Self::UpdateStep}, _updateHandle,
                                             false);
}

void Gum::StopStepping() {
    if (!_isUpdateRegistered) return;
    _isUpdateRegistered = false;
    // Gone with the club's services at shutdown.
    if (_persistentUpdateService) _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

void Gum::UpdateStep(float) {
    const bool held = _pickup->CheckIsGrabbed();
    const float speed = held && _speedometer ? _speedometer->WorldLinearSpeed() : 0.0f;
    if (held && speed > QuietSpeed && !_scrapperCleanablesContainer->IsFullyDisconnected()) {
        TryToPlaySound(speed);
    } else {
        TryStopMoveSound();
    }
    Stretch(held && _cleanable->IsConnected());
    // Let go, it is quiet and off its strand now, and nothing more happens to it until it is taken again.
    if (!held) StopStepping();
}

void Gum::TryToPlaySound(float speed) {
    if (!_isPlayingSound) {
        _audioSource = _audioManager->PlaySound(_loopSound, Owner());
        if (!_audioSource) return;
        _isPlayingSound = true;
        _audioSource->SetVolume(StartVolume);
        return;
    }
    _audioSource->SetVolume(LeastVolume + VolumeRange * Clamp01(speed));
}

void Gum::TryStopMoveSound() {
    if (!_isPlayingSound) return;
    if (_audioSource) _audioSource->Stop();
    _audioSource.reset();
    _isPlayingSound = false;
}

void Gum::Stretch(bool stretched) {
    const Vec3 stuck = _cleanable->StuckPosition();
    const float pulled = Distance(stuck, Owner().Position());
    if (_strand) {
        _strand->SetEnabled(stretched);
        if (stretched) {
            _strand->SetPosition(0, stuck);
            _strand->SetPosition(1, Owner().Position());
            const float reach = _distanceUngrabber ? _distanceUngrabber->UngrabDistance() : 1.0f;
            _strand->SetWidth(_strandWidth * Lerp(1.0f, ThinnestShare, Clamp01(pulled / reach)));
        }
    }
    // Pulled further than it stretches, it slips from the hand and springs back.
    if (!stretched || !_distanceUngrabber || !_distanceUngrabber->IsEnabled() || _distanceUngrabber->IsInDetectDelay())
        return;
    if (pulled > _distanceUngrabber->UngrabDistance() && _handsGrabber && _handsGrabber->GrabbedPickup() == _pickup)
        _handsGrabber->Drop(HandType::Right);
}

void Gum::OnFullyDisconnectedHandler(ScrapperCleanablesContainer&) {
    if (_distanceUngrabber) _distanceUngrabber->SetEnabled(false);
}

void Gum::OnResetHandler() {
    if (_distanceUngrabber) _distanceUngrabber->SetEnabled(true);
}

}  // namespace fernwick
