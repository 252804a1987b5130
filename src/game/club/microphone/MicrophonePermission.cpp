/*
 * Asks for the microphone when the player enters an area, and starts recording after a yes.
 * Entering leads through RequestMicrophonePermission to the platform component, which answers from
 * the stored preference or from its dialog, and the answer comes back to Answered. Leaving the
 * area declines a dialog that is still up. Only a yes is written to the preferences; that the
 * question was already put is kept in the component alone.
 */
#include "game/club/microphone/MicrophonePermission.h"

#include "engine/platform/Preferences.h"
#include "game/club/microphone/MicrophoneLogic.h"
#include "game/grab/pickups/Pickup.h"
#include "game/player/pause/ExitWarningCanvas.h"
#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {
namespace {

using Self = MicrophonePermission;

}  // namespace

void DesktopMicrophonePermission::Describe(Schema<DesktopMicrophonePermission>& schema) {
    schema.Required("dialog", &DesktopMicrophonePermission::_dialog);
}

bool DesktopMicrophonePermission::IsGranted() const { return Preferences::GetInt(PreferenceKey) == 1; }

void DesktopMicrophonePermission::Request(std::function<void(bool)> answered) {
    // Checked before _asked, so a stored yes is honoured however often the request comes.
    if (IsGranted()) return answered(true);
    // A "Not now" holds for this evening: the next one asks again.
    if (std::exchange(_asked, true)) return answered(false);
    // Reached at most once for each component. A second request made while this dialog is still up
    // is answered with false at once.
    _dialog->Ask(
        [answered] {
            // Stored before the callback runs, so IsGranted is already true for whatever the
            // callback sets going.
            Preferences::SetInt(PreferenceKey, 1);
            Preferences::Save();
            answered(true);
        },
        [answered] { answered(false); });
}

void DesktopMicrophonePermission::Withdraw() {
    // The player may leave the area many times; without the check a dialog long answered would be
    // declined again.
    if (_dialog->IsShowing()) _dialog->Decline();
}

void MicrophonePermission::Describe(Schema<MicrophonePermission>& schema) {
    schema.Required("microphonePickup", &Self::_microphonePickup)
        .Required("platform", &Self::_platform)
        .Required("agentType", &Self::_agentType)
        .Required("askArea", &Self::_askArea)
        .Method("RequestMicrophonePermission", &Self::RequestMicrophonePermission);
}

void MicrophonePermission::Inject(Container& services) { services.Fill(_distanceCheckSystem); }

void MicrophonePermission::Start() { _microphoneInput = Owner().GetComponent<MicrophoneLogic>(); }

void MicrophonePermission::OnEnable() {
    _distanceCheckSystem->RegisterEventOnInAreaId(_agentType, _askArea->InstanceId(), {this, &Self::OnPlayerNear});
    _distanceCheckSystem->RegisterEventOnLeaveAreaId(_agentType, _askArea->InstanceId(), {this, &Self::OnPlayerGone});
}

void MicrophonePermission::OnDisable() {
    // The removal names the same agent type, area id and method as the registration in OnEnable;
    // change one and the other must follow.
    if (_distanceCheckSystem) {
        _distanceCheckSystem->RemoveEventOnInAreaId(_agentType, _askArea->InstanceId(), {this, &Self::OnPlayerNear});
        _distanceCheckSystem->RemoveEventOnLeaveAreaId(_agentType, _askArea->InstanceId(), {this, &Self::OnPlayerGone});
    }
}

void MicrophonePermission::OnPlayerNear() {
    // The flag is set before the request, so entering the area asks once, whatever the answer; a
    // direct call to RequestMicrophonePermission is not held back by it.
    if (!std::exchange(_hasAsked, true)) RequestMicrophonePermission();
}

void MicrophonePermission::OnPlayerGone() { _platform->Withdraw(); }

void MicrophonePermission::RequestMicrophonePermission() {
    // The answer may come long after this call returns, so the callback holds a Ref and tests it,
    // where a bare pointer could outlive the component.
    _platform->Request([self = Ref<Self>(this)](bool granted) {
        if (self) self->Answered(granted);
    });
}

void MicrophonePermission::Answered(bool granted) {
    _permissionGranted = granted;
    if (granted) return InitializeMicrophone();
    Log::Warning("Разрешение на использование микрофона не предоставлено!");
    ShowPermissionRequiredMessage();
}

void MicrophonePermission::InitializeMicrophone() {
    // This can be called from outside before Start has filled the reference, hence the second
    // lookup.
    if (!_microphoneInput) _microphoneInput = Owner().GetComponent<MicrophoneLogic>();
    if (_microphoneInput) _microphoneInput->InitializeMicrophone();
}

void MicrophonePermission::ShowPermissionRequiredMessage() {
    Log::Warning("Для работы функции громкоговорителя требуется доступ к микрофону!");
}

}  // namespace fernwick
