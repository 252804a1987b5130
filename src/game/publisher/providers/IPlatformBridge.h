#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Event.h"
#include "game/core/Game.h"

namespace fernwick {

/// What the kit needs of the device, its store and the publisher's event collection.
class IPlatformBridge {
public:
    virtual ~IPlatformBridge() = default;

    /// Opens a session. It is called again after each long absence.
    virtual void Init(std::string_view appToken, std::string_view gameId) = 0;
    virtual std::string SessionId() const = 0;
    virtual void SendEvent(std::string_view eventName, std::string_view json, std::string_view fps) = 0;
    /// How many events this session has sent.
    virtual int EventSeq() const = 0;

    virtual std::string BuildVersionCode() const = 0;
    /// Hexadecimal digits.
    virtual std::string AppSignatureHash() const = 0;
    virtual std::string InstallStore() const = 0;
    /// The link that the game was opened with, if any.
    virtual std::string LaunchUrl() const = 0;

    /// Asks for consent where the law wants it. `HestrelCMPCallback` then reports "Done", at once or later.
    virtual void ShowHestrelCMPPopup() = 0;
    virtual void ShowHestrelPrivacyOptions() = 0;
    virtual std::string IabTcfPurposeConsents() const = 0;

    virtual void DetermineAdvertisingInfo() = 0;
    virtual bool IsCheckingIdfa() const = 0;
    /// The advertising id, once the check is over; nothing when the device gives none.
    virtual std::optional<std::string> Idfa() const = 0;

    virtual void ShowRatePopup() = 0;
    /// Starts the social network's library.
    virtual void InitializeLindeth() = 0;

    Event<const std::string&> HestrelCMPCallback;
    Event<const std::string&> OnFcmToken;
    Event<const std::string&> OnDeepLink;
};

}  // namespace fernwick
