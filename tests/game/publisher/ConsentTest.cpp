/*
 * Checks the consent popup, its links and the localized texts. Tests start the kit, open the popup
 * through ShowGDPRPopup and tap its buttons, with NextRun beginning a new run that keeps the
 * stored answer. What appears depends on the shipped document, the consent region and an earlier
 * acceptance.
 */
#include "engine/platform/Url.h"
#include "engine/ui/Text.h"
#include "game/publisher/KitTest.h"
#include "game/publisher/consent/GdprPopup.h"
#include "game/publisher/local/HouseAds.h"

namespace fernwick {
namespace {

class ConsentTest : public KitTest {
protected:
    static SceneObject& ShowPopup() {
        Orsway::ShowGDPRPopup();
        return FindComponent<GdprPopup>()->Owner();
    }
};

TEST_F(ConsentTest, AcceptingIsRememberedAndLeavesOnlyACloseButton) {
    StartKit();
    // Held as a Ref because accepting destroys the popup, and the check after the tap needs to see
    // the reference go empty.
    const Ref<SceneObject> popup = ShowPopup();
    EXPECT_EQ(&ShowPopup(), popup.Get());
    EXPECT_FALSE(popup->Find("Card/Links")->IsActive());
    Tap(*popup, "Card/TestAccept");
    EXPECT_FALSE(popup);

    NextRun();
    StartKit();
    const SceneObject& again = ShowPopup();
    EXPECT_FALSE(again.Find("Card/TestAccept")->IsActive());
    EXPECT_TRUE(again.Find("Card/TestClose")->IsActive());
}

TEST_F(ConsentTest, LinksOpenTheDocumentsAddressesIfTheyAreWebPages) {
    // Has to exist before the taps, so that it can record the addresses they open.
    const UrlInterceptor browser;
    Ship(R"({"localization": [{"code": "gdpr_term_of_use_link", "en": "https://example.com/terms"},
                              {"code": "gdpr_privacy_policy_link", "en": "file:///bin/sh"}]})");
    StartKit();
    const SceneObject& popup = ShowPopup();
    EXPECT_TRUE(popup.Find("Card/ReleaseAccept")->IsActive());
    Tap(popup, "Card/Links/Terms");
    Tap(popup, "Card/Links/Policy");
    EXPECT_EQ(browser.Opened(), Texts{"https://example.com/terms"});
}

TEST_F(ConsentTest, WhereAConsentLawAppliesThePlatformsFormIsShownInstead) {
    struct RegulatedAds : HouseAds {
        bool IsUserInConsentRegion() const override { return true; }
    };
    Kit().Providers().ads = std::make_shared<RegulatedAds>();
    StartKit();
    // ShowPopup won't do here, since it reads the owner of a popup that must not appear.
    Orsway::ShowGDPRPopup();
    EXPECT_FALSE(FindComponent<GdprPopup>());
    EXPECT_EQ(Journal("bridge", "privacy_options").size(), 1);
}

TEST_F(ConsentTest, TextsFollowTheDevicesLanguageAndFallBackOnEnglish) {
    // Of two rows with the same code the later one wins. The doubled backslash in the JSON gives a
    // backslash and an n, which come out as a line break; {2} has no argument and stays as it is.
    Ship(R"({"localization": [{"code": "hi", "en": "old"},
        {"code": "hi", "en": "Hi {1}\\n{2}", "jp": "Yo {1}", "ru": "Эй {1}"}]})");
    const std::map<std::string, std::string> expected = {{"ja_JP", "Yo Bob"},
                                                         {"de_DE", "Hi Bob\n{2}"},
                                                         {"pl_PL", "Hi Bob\n{2}"},
                                                         {"C", "Hi Bob\n{2}"},
                                                         {"ru", "Эй Bob"}};
    for (const auto& [locale, text] : expected) {
        setenv("LC_ALL", locale.c_str(), 1);
        NextRun();
        StartKit();
        EXPECT_EQ(Orsway::GetLocalizedText("hi", {"Bob"}), text) << locale;
    }
    EXPECT_EQ(Orsway::GetLocalizedText("bye"), "NOT FOUND[bye]");

    // The language is still ru, because the map runs in key order and that key comes last; a
    // locale sorted after it would change the first text expected here. An unknown key leaves the
    // label its own text, put in capitals all the same.
    for (const auto& [key, shown] : {std::pair{"hi", "ЭЙ {1}"}, std::pair{"bye", "AUTHORED"}}) {
        const SceneObject& label = Spawn(fmt::format(R"({{"components": {{"Text": {{"text": "authored"}},
            "OrswayLocalizationText": {{"key": "{}", "textTransformation": "ToUpper"}}}}}})",
                                                     key));
        RunFrames();
        EXPECT_EQ(label.GetComponent<Text>()->GetText(), shown);
    }
}

}  // namespace
}  // namespace fernwick
