#pragma once

#include "game/publisher/providers/IPlatformBridge.h"

namespace fernwick {

/// The bridge of a machine without a store: there is no advertising id and so nothing to consent to, and events go no
/// further than the `EventJournal`.
class LocalBridge : public IPlatformBridge {
public:
    void Init(std::string_view appToken, std::string_view gameId) override;
    std::string SessionId() const override { return _sessionId; }
    void SendEvent(std::string_view eventName, std::string_view json, std::string_view fps) override;
    int EventSeq() const override { return _eventSeq; }

    std::string BuildVersionCode() const override { return {}; }
    std::string AppSignatureHash() const override;
    std::string InstallStore() const override { return "local"; }
    std::string LaunchUrl() const override { return {}; }

    void ShowHestrelCMPPopup() override { HestrelCMPCallback("Done"); }
    void ShowHestrelPrivacyOptions() override;
    std::string IabTcfPurposeConsents() const override { return {}; }

    void DetermineAdvertisingInfo() override {}
    bool IsCheckingIdfa() const override { return false; }
    std::optional<std::string> Idfa() const override { return std::nullopt; }

    void ShowRatePopup() override;
    void InitializeLindeth() override;

private:
    std::string _sessionId;
    int _eventSeq = 0;
};

}  // namespace fernwick
