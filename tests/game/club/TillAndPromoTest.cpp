/*
 * Tries out a cash register, a coin passed between fingertips, and a set of promotion screens that
 * slide from one game to the next and open the store. One fixture loads the services and has Heard
 * to wait for a sound, and a second one builds on it to set up the screens. The tests set an
 * angle, press a key or point at a screen, run some frames, and read back positions, sounds and
 * state. Several expectations depend on how much time has gone by, so the order and length of the
 * runs matter.
 */
#include "engine/audio/Audio.h"
#include "engine/render/pipeline/Rendering.h"
#include "engine/scene/Scenes.h"
#include "game/club/promo/CrossPromoController.h"
#include "game/club/promo/CrossPromoScreen.h"
#include "game/club/promo/StoreLink.h"
#include "game/club/till/CashRegister.h"
#include "game/club/till/CoinFlip.h"
#include "game/grab/activators/ArticulateActivator.h"
#include "support/EngineTest.h"
#include "support/ExpectedError.h"

namespace fernwick {
namespace {

using namespace engine::test;

class TillAndPromoTest : public EngineTest {
protected:
    TillAndPromoTest() {
        WriteContent("scenes/yard.json", R"({"children": {"Services": {"components": {
            "PersistentUpdateService": {}, "PersistentUpdateServiceInstaller": {"persistentUpdateService": "."},
            "DistanceCheckSystem": {}, "DistanceCheckSystemInstaller": {"distanceCheckSystem": "."},
            "DynamicActivationZoneLogic": {"dynamicZones": ["Zone"]},
            "DynamicActivationZoneLogicInstaller": {"dynamicActivationZoneLogic": "."},
            "MiddlewareAudioService": {}, "AudioManagerInstaller": {}},
            "children": {"Zone": {"prefab": "prefabs/spatial/spare_presence_area"}}}}})");
        Scenes::LoadNow("yard");
    }
    static size_t Playing(std::string_view sound) { return Audio::Playing(AudioEventId::Of(sound)).size(); }
    /// Whether the sound starts within the time.
    static bool Heard(std::string_view sound, float seconds) {
        // Stops at the first frame in which the sound plays, so a true result may come well before
        // the time is up, while a false one has used all of it.
        for (float waited = 0; waited < seconds; waited += Time::DeltaTime()) {
            RunFrames(1);
            if (Playing(sound) > 0) return true;
        }
        return false;
    }
};

TEST_F(TillAndPromoTest, TheTillsKeyOpensTheDrawerWithARingAndThenShutsIt) {
    SceneObject& till = Spawn(R"({"prefab": "prefabs/fixtures/till"})");
    RunSeconds(0.5f);
    // The trailing underscore is needed because register is a reserved word in C++.
    const CashRegister& register_ = *till.GetComponent<CashRegister>();
    ArticulateActivator& drawer = *till.Find("Drawer")->GetComponent<ArticulateActivator>();
    ArticulateActivator& key = *till.Find("Key")->GetComponent<ArticulateActivator>();
    // Measured once the till has had half a second to settle. The later checks compare with this
    // and not with a fixed position.
    const float shut = till.Find("Drawer")->LocalPosition().z;

    key.ForcePress();
    EXPECT_TRUE(Heard("sounds/club_fixtures#till_open", 0.4f));
    // This check doubles as a wait: hearing nothing takes the full 0.6 s, in which the drawer
    // slides out before its position is read.
    EXPECT_FALSE(Heard("sounds/club_fixtures#till_close", 0.6f));
    EXPECT_TRUE(register_.IsOpened()) << "the first press opens";
    EXPECT_GT(till.Find("Drawer")->LocalPosition().z, shut + 0.12f) << "the drawer has slid out";
    EXPECT_TRUE(drawer.IsForcePressed());

    RunSeconds(1);
    key.ForcePress();
    EXPECT_TRUE(Heard("sounds/club_fixtures#till_close", 0.4f));
    RunSeconds(0.6f);
    EXPECT_FALSE(register_.IsOpened());
    EXPECT_LT(till.Find("Drawer")->LocalPosition().z, shut + 0.03f) << "and back in";
}

TEST_F(TillAndPromoTest, AFingertipSwingsOverItsHalfCircleAsItsAngleCrossesItsLimits) {
    SceneObject& hand = Spawn(R"({"children": {
        "Knuckle": {"children": {"Tip": {"components": {"RotateAroundPoint": {"point": ".", "radius": 2,
            "changeAngle": false, "updateLimits": [1, 3], "fingerRoot": "../../Finger", "fingerAngleOffset": 30}}}}},
        "Level": {"children": {"Tip": {"components": {"RotateAroundPoint": {"point": ".", "radius": 2, "changeAngle": false,
            "updateLimits": [2, 2]}}}}},
        "Finger": {}}})");
    RotateAroundPoint& tip = *hand.Find("Knuckle/Tip")->GetComponent<RotateAroundPoint>();
    // The step is how far the angle has come between the limits 1 and 3, held between 0 and 1: an
    // angle of 2 gives (2 - 1) / (3 - 1) = 0.5, and 5 stays at 1. It carries the tip over a half
    // circle of radius 2, from z = 2 over y = 2 to z = -2.
    const struct {
        float angle;
        float step;
        Vec3 position;
    } table[] = {{0, 0, {0, 0, 2}}, {2, 0.5f, {0, 2, 0}}, {3, 1, {0, 0, -2}}, {5, 1, {0, 0, -2}}};
    for (const auto& row : table) {
        tip.SetAngle(row.angle);
        RunFrames(1);
        EXPECT_NEAR(tip.Step(), row.step, 1e-4f) << row.angle;
        EXPECT_NEAR(Distance(tip.Owner().LocalPosition(), row.position), 0, 1e-3f) << row.angle;
    }
    // The table left the angle at 5, past the upper limit, so the tip is put back at the top of
    // its circle.
    tip.SetAngle(2);
    RunFrames(1);
    EXPECT_NEAR(Dot(tip.Owner().Forward(), Vector::Down), 1, 1e-3f) << "it faces the middle of its circle";
    // The finger turns by fingerAngleOffset times a sine of the step, so it bends its full 30
    // degrees in mid-swing and hardly at all at either end.
    EXPECT_NEAR(Angle(hand.Find("Finger")->LocalRotation(), Quat()), 30 * std::sin(0.5f * 3.14f), 0.1f);
    RunFrames(1);
    // Limits of 2 and 2 leave no width to divide by, and the step must come out as a plain 0.
    EXPECT_EQ(hand.Find("Level/Tip")->GetComponent<RotateAroundPoint>()->Step(), 0) << "equal limits keep it at rest";
}

TEST_F(TillAndPromoTest, TheCoinGlidesToTheFingertipThatIsRising) {
    SceneObject& hand = Spawn(R"({"components": {"CoinFlip": {"coinTransform": "Coin", "moveSpeed": 1000,
            "rotateAroundPoints": ["A/Tip:RotateAroundPoint", "B/Tip:RotateAroundPoint"]}},
        "children": {
        "A": {"position": [-1, 0, 0], "children": {"Tip": {"components": {"RotateAroundPoint": {"point": ".", "radius": 0.1,
            "changeAngle": false, "updateLimits": [0, 3.14]}}}}},
        "B": {"position": [1, 0, 0], "children": {"Tip": {"components": {"RotateAroundPoint": {"point": ".", "radius": 0.1,
            "changeAngle": false, "updateLimits": [3.14, 6.28]}}}}},
        "Coin": {}}})");
    // The high moveSpeed lets the coin arrive within these few frames. The two fingertips are 2
    // apart, so a distance under 0.01 leaves no doubt which one it has reached.
    RunFrames(3);
    EXPECT_LT(Distance(hand.Find("Coin")->Position(), hand.Find("A/Tip")->Position()), 0.01f)
        << "with no finger mid-swing, the first";
    hand.GetComponent<CoinFlip>()->SetFlip(0.375f);
    RunFrames(3);
    EXPECT_LT(Distance(hand.Find("Coin")->Position(), hand.Find("B/Tip")->Position()), 0.01f);
}

/// Three games on four screens.
class PromoScreens : public TillAndPromoTest {
protected:
    PromoScreens() {
        // The list of opened links is static and would carry over from one test to the next,
        // spoiling the count of one that a test expects.
        StoreLink::Clear();
        WriteContent("materials/test_glow.json",
                     R"({"shader": "shaders/unlit", "properties": {"_BaseColor": "#60f0ff"}})");
    }
    // The duration is pasted in as JSON. With both of its numbers at 2 the next change is due
    // after exactly 2 s, which the timing checks rely on.
    SceneObject& Screens(std::string_view duration = "[2, 2]") {
        return Spawn(fmt::format(R"({{"components": {{"CrossPromoController": {{
            "promoScreens": ["S0:MeshRenderer", "S1:MeshRenderer", "S2:MeshRenderer", "S3:MeshRenderer"],
            "descriptions": [{{"promoAppId": 10, "promoImage": "textures/fixtures/promo/mop_rally"}},
                             {{"promoAppId": 11, "promoImage": "textures/fixtures/promo/ducky_dash"}},
                             {{"promoAppId": 12, "promoImage": "textures/fixtures/promo/noodle_tower"}}],
            "promoDuration": {}, "promoScrollSpeed": 2}}}},
            "children": {{"S0": {{"components": {{"MeshRenderer": {{"mesh": "primitives#quad", "material": "materials/fixtures/promo_screen"}}}}}},
                          "S1": {{"components": {{"MeshRenderer": {{"mesh": "primitives#quad", "material": "materials/fixtures/promo_screen"}}}}}},
                          "S2": {{"components": {{"MeshRenderer": {{"mesh": "primitives#quad", "material": "materials/fixtures/promo_screen"}}}}}},
                          "S3": {{"components": {{"MeshRenderer": {{"mesh": "primitives#quad", "material": "materials/fixtures/promo_screen"}}}}}}}}}})",
                                 duration));
    }
};

TEST_F(PromoScreens, AllScreensSlideTogetherEachOneGameOnAndTheFourthRepeatsTheFirst) {
    const CrossPromoController& promo = *Screens().GetComponent<CrossPromoController>();
    RunFrames(1);
    EXPECT_EQ(promo.PromoChanges(), 1) << "the first frame changes at once";
    const auto [leaving0, arriving0] = promo.ScreenPromos(0);
    const auto [leaving1, arriving1] = promo.ScreenPromos(1);
    // Each screen holds a leaving and an arriving game, and the one arriving on a screen is the
    // one leaving its right-hand neighbour in the list. With three games, screen 3 comes round to
    // the same pair as screen 0.
    EXPECT_EQ(arriving0, leaving1) << "neighbours show consecutive games";
    EXPECT_NE(leaving0, arriving0);
    EXPECT_EQ(promo.ScreenPromos(3), promo.ScreenPromos(0)) << "three games on four screens";
    EXPECT_EQ(arriving0, promo.ArrivingPromo());

    RunSeconds(0.25f);
    // At a promoScrollSpeed of 2 the slide takes half a second, so a quarter of a second brings it
    // to 0.5. By 0.75 s it has stopped at 1.
    EXPECT_NEAR(promo.ScrollValue(), 0.5f, 0.05f);
    // The slide is also published as a global shader value, and the two must agree for the screens
    // to show what the controller reports.
    EXPECT_NEAR(Rendering::Globals().GetFloat(PropertyId("_GlobalPromoLerp")), promo.ScrollValue(), 1e-4f);
    RunSeconds(0.5f);
    EXPECT_EQ(promo.ScrollValue(), 1);
    // That makes 1.95 s since the first change, just short of the next. The 0.1 s that follows
    // takes it past 2 s.
    RunSeconds(1.2f);
    EXPECT_EQ(promo.PromoChanges(), 1);
    RunSeconds(0.1f);
    EXPECT_EQ(promo.PromoChanges(), 2) << "2 s on";
}

TEST_F(PromoScreens, ScreensWithoutGamesAreAContentErrorAndStayDark) {
    const ExpectedError error("CrossPromoController.descriptions");
    SceneObject& screens = Spawn(R"({"components": {"CrossPromoController": {"promoScreens": [], "descriptions": [],
        "promoDuration": [4, 7], "promoScrollSpeed": 2}}})");
    RunSeconds(1);
    EXPECT_EQ(screens.GetComponent<CrossPromoController>()->PromoChanges(), 0);
}

TEST_F(PromoScreens, InvokingAScreenAsksTheStoreForTheGameSlidingInThereAndLogsIt) {
    const CrossPromoController& promo = *Screens().GetComponent<CrossPromoController>();
    RunFrames(1);
    // The cast is allowed because the controller itself is not const, just the reference to it.
    const_cast<CrossPromoController&>(promo).InvokePromo(1);
    ASSERT_EQ(StoreLink::Opened().size(), 1u);
    // The second of the pair is the arriving game, so a press in the middle of a slide goes to the
    // game coming in and not to the one leaving.
    EXPECT_EQ(StoreLink::Opened()[0], promo.ScreenPromos(1).second->promoAppId);
}

TEST_F(PromoScreens, AFrameLightsWhileAnyHandPointsAtItAndGoesDarkWhenBothHaveLeft) {
    SceneObject& screen = Spawn(R"({"children": {"Glow": {"components": {"MeshRenderer": {"mesh": "primitives#quad",
        "material": "materials/test_glow"}}}}, "components": {"CrossPromoScreen": {"glowRenderer": "Glow:MeshRenderer"}}})");
    CrossPromoScreen& glow = *screen.GetComponent<CrossPromoScreen>();
    RunFrames(1);
    EXPECT_EQ(glow.Alpha(), 0);
    // The two calls are for two hands. The screen counts them, and one Unhover leaves a count of
    // one, so the glow stays lit.
    glow.Hover();
    glow.Hover();
    RunSeconds(0.2f);
    EXPECT_EQ(glow.Alpha(), 1);
    glow.Unhover();
    RunSeconds(0.2f);
    EXPECT_EQ(glow.Alpha(), 1) << "the other hand still points at it";
    glow.Unhover();
    // One more than there are hands left. Were the count to drop to -1, the next Hover would bring
    // it to 0 and the screen would stay dark.
    glow.Unhover();
    RunSeconds(0.2f);
    EXPECT_EQ(glow.Alpha(), 0);
    glow.Hover();
    RunSeconds(0.2f);
    EXPECT_EQ(glow.Alpha(), 1) << "an extra unhover did not go below none";
}

}  // namespace
}  // namespace fernwick
