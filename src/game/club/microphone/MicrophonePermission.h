#pragma once

#include "game/core/Game.h"
#include "game/core/enums/TypeKeys.h"

namespace fernwick {

class DistanceCheckSystem;
class DistanceCheckArea;
class ExitWarningCanvas;
class MicrophoneLogic;
class Pickup;

/// How the machine lets the game hear its microphone. On a desktop the game asks the player itself, once, and keeps a
/// yes among the preferences.
class DesktopMicrophonePermission final : public Component {
public:
    static constexpr std::string_view PreferenceKey = "MicrophoneAllowed";

    static void Describe(Schema<DesktopMicrophonePermission>& schema);

    bool IsGranted() const;
    /// Asks, unless the answer is known; `answered` hears it, at once or when the player answers.
    void Request(std::function<void(bool)> answered);
    /// A question that the player walked away from is a "Not now".
    void Withdraw();

private:
    Ref<ExitWarningCanvas> _dialog;  ///< "Let the club hear your microphone?"
    bool _asked = false;
};

/// Asks for the microphone when the player first comes up to it, and lets it record once that is allowed.
class MicrophonePermission final : public Component {
public:
    static void Describe(Schema<MicrophonePermission>& schema);

    void RequestMicrophonePermission();
    /// Records without asking.
    void InitializeMicrophone();
    void ShowPermissionRequiredMessage();

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnPlayerNear();
    void OnPlayerGone();
    void Answered(bool granted);

    Ref<Pickup> _microphonePickup;
    bool _permissionGranted = false;
    Ref<MicrophoneLogic> _microphoneInput;
    bool _callbackCreated = false;  ///< Not used.
    Ref<DesktopMicrophonePermission> _platform;
    CheckAgentType _agentType{0};     ///< The player's.
    Ref<DistanceCheckArea> _askArea;  ///< Coming into it the first time asks.

    Ref<DistanceCheckSystem> _distanceCheckSystem;
    bool _hasAsked = false;
};

}  // namespace fernwick
