/*
 * Shows the kit's privacy notice, or hands over to the bridge's form for a player in the consent
 * region. LivePopup refers to the current popup: Instance builds one from the prefab when there is
 * none, and Close forgets and destroys it, so the next ShowPopup starts afresh. The stored consent
 * and the localized links decide which window appears.
 */
#include "game/publisher/consent/GdprPopup.h"

#include "engine/platform/Preferences.h"
#include "engine/platform/Url.h"
#include "engine/scene/loading/CodePrefab.h"
#include "game/publisher/OrswayKeys.h"
#include "game/publisher/OrswayManager.h"

namespace fernwick {
namespace {

// This key and the next serve both as names of localized texts and as arguments that OpenURL
// understands.
constexpr const char* TermsKey = "gdpr_term_of_use_link";
constexpr const char* PrivacyKey = "gdpr_privacy_policy_link";
const CodePrefab PopupPrefab{"prefabs/publisher/gdpr_popup"};

struct LivePopup : System {
    Ref<GdprPopup> instance;
};

OrswayManager& Kit() { return OrswayManager::Instance(); }
bool IsLocalized(std::string_view key) { return !Kit().RemoteConfig().Localization().NoLocalizationKey(key); }

// A localized text comes first, then the link from the settings for the two known keys. Anything
// else is taken to be an address already and comes back unchanged.
std::string ResolveLink(const std::string& url) {
    if (IsLocalized(url)) return Kit().RemoteConfig().Localization().GetLocalizedText(url);
    if (url == TermsKey) return Kit().Settings().gdprTermOfUseLink;
    if (url == PrivacyKey) return Kit().Settings().gdprPrivacyPolicyLink;
    return url;
}

}  // namespace

void GdprPopup::Describe(Schema<GdprPopup>& schema) {
    schema.Required("releaseWindowWithAccept", &GdprPopup::_releaseWindowWithAccept)
        .Required("releaseWindowWithClose", &GdprPopup::_releaseWindowWithClose)
        .Required("testWindowWithAccept", &GdprPopup::_testWindowWithAccept)
        .Required("testWindowWithClose", &GdprPopup::_testWindowWithClose)
        .Required("links", &GdprPopup::_links)
        .Method("ClickAccept", &GdprPopup::ClickAccept)
        .Method("Close", &GdprPopup::Close)
        .Method("OpenURL", &GdprPopup::OpenURL);
}

void GdprPopup::ShowPopup() {
    const OrswayProviders& providers = Kit().Providers();
    // Returns before Instance is called, so no popup is built and the stored consent is not
    // touched here.
    if (providers.ads->IsUserInConsentRegion()) return providers.bridge->ShowHestrelPrivacyOptions();
    Instance().ShowPopupInternal();
}

void GdprPopup::ShowPopupInternal() {
    // Instance builds the popup inactive. Choosing the window before activating it keeps a wrong
    // one from showing.
    SwitchReleaseTestWindow();
    Owner().SetActive(true);
}

bool GdprPopup::HasConsent() { return Preferences::GetInt(OrswayKeys::GdprConsent) == 1; }

void GdprPopup::ClickAccept() {
    Kit().Providers().ads->SetHasUserConsent(true);
    // The ads provider hears of the consent at once; the stored 1 is what HasConsent reads from
    // now on, in later runs too.
    Preferences::SetInt(OrswayKeys::GdprConsent, 1);
    Preferences::Save();
    Close();
}

void GdprPopup::Close() {
    // Cleared before the object is destroyed, so that Instance cannot hand out a popup that is on
    // its way out. Closing by itself leaves the consent as it was.
    GetSystem<LivePopup>().instance = nullptr;
    Owner().SetActive(false);
    Owner().Destroy();
}

void GdprPopup::OpenURL(const std::string& url) { OpenUrl(ResolveLink(url)); }

GdprPopup& GdprPopup::Instance() {
    Ref<GdprPopup>& instance = GetSystem<LivePopup>().instance;
    if (!instance) {
        SceneObject& root = InstantiateInactive(*PopupPrefab.Load());
        root.SetName("[GdprPopup]");
        root.KeepAcrossScenes();
        instance = root.GetComponent<GdprPopup>();
    }
    return *instance;
}

// Links from the settings do not count here. With both links only there, a test window appears,
// though the links object is still shown.
bool GdprPopup::IsReleaseWindow() { return IsLocalized(TermsKey) && IsLocalized(PrivacyKey); }

void GdprPopup::SwitchReleaseTestWindow() {
    const bool isReleaseWindow = IsReleaseWindow();
    const bool consent = HasConsent();
    // The two conditions make exactly one of these four windows active: with both texts present
    // and consent given, it is the release window with the close button.
    _releaseWindowWithAccept->SetActive(isReleaseWindow && !consent);
    _releaseWindowWithClose->SetActive(isReleaseWindow && consent);
    _testWindowWithAccept->SetActive(!isReleaseWindow && !consent);
    _testWindowWithClose->SetActive(!isReleaseWindow && consent);
    _links->SetActive(!ResolveLink(TermsKey).empty() || !ResolveLink(PrivacyKey).empty());
}

}  // namespace fernwick
