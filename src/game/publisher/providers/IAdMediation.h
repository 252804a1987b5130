#pragma once

#include <array>
#include <optional>

#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "game/core/Game.h"
#include "game/publisher/providers/AdInfo.h"

namespace fernwick {

/// What a provider reports about one format, on the main thread. A reward comes before the close that follows it.
struct AdNotifications {
    Event<const AdInfo&> OnLoaded;
    Event<const AdError&> OnLoadFailed;
    Event<const std::string&, const AdInfo&> OnReviewCreativeIdGenerated;
    Event<const AdInfo&> OnDisplayed;
    Event<const AdError&> OnDisplayFailed;
    Event<const AdInfo&> OnClicked;
    Event<const AdInfo&> OnRevenuePaid;
    Event<const AdInfo&> OnRewardReceived;
    Event<const AdInfo&> OnHidden;
};

struct BannerStyle {
    bool atTop = false;
    std::optional<float> width;  ///< Density-independent pixels; the screen's width when absent.
    std::optional<Color> background;
};

struct MediatedNetwork {
    std::string name;
    std::string adapterVersion;
    std::string sdkVersion;
};

/// The provider that finds advertisements and puts them on the screen.
class IAdMediation {
public:
    virtual ~IAdMediation() = default;

    virtual void Start(std::string_view sdkKey, std::string_view userId) = 0;
    virtual bool IsStarted() const = 0;
    /// False when it needs a network and there is none.
    virtual bool IsReachable() const = 0;

    virtual void Load(AdFormat format, const std::string& adUnitId) = 0;
    virtual bool IsReady(AdFormat format, const std::string& adUnitId) const = 0;
    virtual void Show(AdFormat format, const std::string& adUnitId, const std::string& placement,
                      const std::string& customData) = 0;
    /// Goes along with the next load.
    virtual void SetLocalExtraParameter(AdFormat format, const std::string& adUnitId, std::string_view key,
                                        const std::string& value) = 0;

    virtual void CreateBanner(const std::string& adUnitId, const BannerStyle& style, const std::string& customData) = 0;
    virtual void SetBannerVisible(bool visible) = 0;
    virtual void SetBannerAutoRefresh(bool refresh) = 0;

    virtual std::vector<MediatedNetwork> Networks() const = 0;
    virtual void ShowMediationDebugger() = 0;
    virtual bool IsTablet() const = 0;
    virtual bool IsUserInConsentRegion() const = 0;
    virtual void SetHasUserConsent(bool consent) = 0;

    AdNotifications& Notifications(AdFormat format) { return _notifications[size_t(format)]; }

private:
    std::array<AdNotifications, 3> _notifications;
};

}  // namespace fernwick
