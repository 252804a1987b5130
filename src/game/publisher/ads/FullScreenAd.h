#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/Log.h"
#include "engine/scene/routines/RoutineHost.h"
#include "game/core/Game.h"
#include "game/publisher/events/OrswayPlatformManager.h"
#include "game/publisher/providers/IAdMediation.h"

namespace fernwick {

/// What interstitials and rewarded advertisements share: one is always kept loaded, failed loads are retried ever more
/// slowly, and each step is reported.
class FullScreenAd : public RoutineHost {
public:
    /// Starts loading. With an empty id nothing ever happens.
    void SetUp(std::string adUnitId);

    bool IsShowing() const { return _showing; }

protected:
    FullScreenAd(OrswayManager& kit, AdFormat format) : _kit(kit), _format(format) {}

    virtual void Subscribe(AdNotifications& notifications) = 0;
    /// Calls the game back; `displayed` is false when the provider failed to show it.
    virtual void OnEnded(bool displayed) = 0;

    bool IsReady() const;
    /// No load is under way and the document does not block the placement.
    bool MayShowAt(std::string_view placement) const;
    std::string NamePlacement(std::string_view placement) const;
    /// The provider may end it before this returns.
    void Present(std::string placement);
    void ReportShown(const AdInfo& ad);

    /// An exception in the game's callback must not leave the advertisement stuck on "showing".
    template <class... Args>
    static void CallBack(const Delegate<Args...>& callback, Args... arguments) {
        if (callback.IsAlive()) Guarded("an advertisement's callback", [&] { callback(arguments...); });
    }

    OrswayManager& _kit;

private:
    Routine RetryRoutine();
    void Fetch();
    void Reload();

    void OnLoaded(const AdInfo& ad);
    void OnLoadFailed(const AdError& error);
    void OnReviewCreativeIdGenerated(const std::string& id, const AdInfo& ad);
    void OnDisplayFailed(const AdError& error);
    void OnClicked(const AdInfo& ad);
    void OnRevenuePaid(const AdInfo& ad);
    void OnHidden(const AdInfo& ad);

    std::string EventName(std::string_view step) const;
    void SendAdEvent(const OrswayEvent& event);

    const AdFormat _format;
    std::string _adUnitId;
    std::string _placement;
    std::string _creativeIdentifier;
    bool _fetching = false;
    bool _fetched = false;
    bool _showing = false;
    int _fetchCount = 0;    ///< Attempts since the last load that worked.
    float _fetchDelay = 0;  ///< Seconds.
    double _adStartTime = 0;
    RoutineHandle _retry;
};

}  // namespace fernwick
