/*
 * Plays the part of an advertisement network with two prefabs. Load marks a format as loaded and
 * reports it at once; Show uses up that mark, creates a card and passes the card's events on as
 * notifications of the same format. The banner takes its own path: CreateBanner builds it, and
 * SetBannerVisible switches it on and off.
 */
#include "game/publisher/local/HouseAds.h"

#include "engine/scene/loading/CodePrefab.h"
#include "game/publisher/local/HouseAdCard.h"
#include "game/publisher/local/HouseBanner.h"

namespace fernwick {
namespace {

constexpr const char* NetworkName = "House";
const CodePrefab CardPrefab{"prefabs/publisher/house_card"};
const CodePrefab BannerPrefab{"prefabs/publisher/house_banner"};

// Revenue is left at its default of 0, and the waterfall names the house network as the one that
// answered.
AdInfo HouseAd(AdFormat format, const std::string& adUnitId, const std::string& placement = {}) {
    return {.format = format,
            .adUnitId = adUnitId,
            .networkName = NetworkName,
            .placement = placement,
            .creativeId = "house_card",
            .waterfall = {.name = NetworkName, .responses = {{NetworkName, "AdLoaded"}}}};
}

// The object is created inactive, so the caller can set it up before it appears. The component T
// has to sit on the prefab's root.
template <class T>
T& InstantiateAcrossScenes(const CodePrefab& prefab) {
    SceneObject& root = InstantiateInactive(*prefab.Load());
    root.KeepAcrossScenes();
    return *root.GetComponent<T>();
}

}  // namespace

void HouseAds::Load(AdFormat format, const std::string& adUnitId) {
    // Marked before the notification, so a listener that asks IsReady from within OnLoaded gets
    // the new state.
    _loaded.insert(format);
    Notifications(format).OnLoaded(HouseAd(format, adUnitId));
}

bool HouseAds::IsReady(AdFormat format, const std::string&) const {
    // While a card is on the screen no format counts as ready, even a loaded one.
    return _loaded.contains(format) && !(_card && _card->IsActiveAndEnabled());
}

void HouseAds::Show(AdFormat format, const std::string& adUnitId, const std::string& placement, const std::string&) {
    _loaded.erase(format);
    const AdInfo ad = HouseAd(format, adUnitId, placement);
    const bool rewarded = format == AdFormat::Rewarded;

    _card = InstantiateAcrossScenes<HouseAdCard>(CardPrefab);
    // The listeners are attached before the card is shown. They hold their own copy of the ad,
    // since they run long after this method has returned.
    if (rewarded) _card->OnWatched.Add(this, [this, ad] { Notifications(ad.format).OnRewardReceived(ad); });
    _card->OnClosed.Add(this, [this, ad] { Notifications(ad.format).OnHidden(ad); });
    _card->Show(rewarded);
    Notifications(format).OnDisplayed(ad);
}

void HouseAds::CreateBanner(const std::string& adUnitId, const BannerStyle& style, const std::string&) {
    auto& banner = InstantiateAcrossScenes<HouseBanner>(BannerPrefab);
    banner.SetStyle(style);
    _banner = banner.Owner();
    Notifications(AdFormat::Banner).OnLoaded(HouseAd(AdFormat::Banner, adUnitId));
}

void HouseAds::SetBannerVisible(bool visible) { _banner->SetActive(visible); }

std::vector<MediatedNetwork> HouseAds::Networks() const { return {{NetworkName, "1", "1"}}; }

void HouseAds::ShowMediationDebugger() { Log::Info("[Orsway] The only advertisement network is \"{}\"", NetworkName); }

}  // namespace fernwick
