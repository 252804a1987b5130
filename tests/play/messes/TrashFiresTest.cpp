#include "engine/audio/Audio.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/messes/fires/ToiletFlashLight.h"
#include "game/messes/fires/ToiletVent.h"
#include "game/messes/fires/TrashFireLogic.h"
#include "game/messes/hands/FaucetSystem.h"
#include "game/messes/hands/HandAffectable.h"
#include "game/player/finder/ItemFinderService.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/progress/income/IncomeLogic.h"
#include "play/support/Pipe.h"
#include "play/support/PlayTest.h"
#include "play/support/Playing.h"

namespace fernwick::test {
namespace {

/// The restroom's two bins, both alight as the club opens: one by the door, one by the basins.
class TrashFires : public PlayTest {
protected:
    static constexpr Vec3 DoorBinFront{-6.1f, 0, -8.9f};
    static constexpr Vec3 BasinBinFront{-8.85f, 0, -11.75f};

    TrashFires() {
        player.Wait(0.3f);
        // Use on a graffito would swap the extinguisher for the roller.
        Player::Find("Graffiti/Restroom").SetActive(false);
        logic = Get<TrashFireLogic>();
        door = Player::Find("Props/Restroom/Bin1/Fire").GetComponent<TrashFire>();
        basins = Player::Find("Props/Restroom/Bin2/Fire").GetComponent<TrashFire>();
        alarm = Player::Find("Messes/TrashFires/Alarm").GetComponent<ToiletFlashLight>();
        for (TrashFire* fire : {door.Get(), basins.Get()}) {
            fire->OnCompleteHint.Add([this] { hinted.push_back(Time::Now()); });
            fire->OnClear.Add([this] { cleared.push_back(Time::Now()); });
        }
    }

    static int Paid() { return Get<IncomeLogic>().GetCount(IncomeType::FireExtinguishe); }
    static bool Playing(std::string_view sound) { return !Audio::Playing(AudioEventId::Of(sound)).empty(); }
    void PressFan() {
        player.PlaceAt({-6, 0, -8.8f}, 0);
        player.LookAt("Messes/TrashFires/FanSwitch/Button");
        player.Wait(0.2f);
        player.Tap(Player::Find("Messes/TrashFires/FanSwitch/Button"));
    }

    Ref<TrashFireLogic> logic;
    Ref<TrashFire> door;
    Ref<TrashFire> basins;
    Ref<ToiletFlashLight> alarm;
    std::vector<float> hinted;
    std::vector<float> cleared;
};

// The smoking room's bins, which no one sees from most of the club, burn on while their smoke is put away.
TEST_F(TrashFires, TheirSmokeGoesWhileThePlayerIsOutOfSightOfThemAndComesBackAsHeReturns) {
    const Ref<TrashFire> fire = Player::Find("Props/Smoking/Bin1/Fire").GetComponent<TrashFire>();
    fire->ResetState();  // as a smoker's butt would
    const SceneObject& smoke = *fire->Owner().Find("Smoke");
    const SceneObject& steam = *fire->Owner().Find("Steam");
    const auto puffs = [](const SceneObject& fx) { return fx.GetComponent<ParticleSystem>()->ParticleCount(); };
    player.PlaceAt({-12, 0, -6}, 90);
    player.Wait(2);
    ASSERT_TRUE(smoke.IsActive());
    EXPECT_GT(puffs(smoke), 0);
    EXPECT_EQ(puffs(steam), 0) << "no foam, no steam";

    // Out through the hall to the entrance, from where the room is out of sight.
    ASSERT_TRUE(player.WalkNear({0, 0, -10}, 0.5f));
    player.Wait(1.5f);
    EXPECT_FALSE(smoke.IsActive());
    EXPECT_FALSE(fire->IsCleared()) << "the fire burns on, unseen";

    ASSERT_TRUE(player.WalkNear({-12, 0, -6}, 0.5f));
    player.Wait(1);
    ASSERT_TRUE(smoke.IsActive());
    EXPECT_GT(puffs(smoke), 0) << "the smoke goes on as it comes back";
    EXPECT_EQ(puffs(steam), 0);
    player.LookAt(fire->Owner());
    player.Wait(0.5f);
    Player::TakePicture("smoking_room_bin_smoke_back");
}

TEST_F(TrashFires, FoamPutsOutAFireTheFanClearsTheSmokeAndTheAlarmStopsOnlyWithBothOut) {
    player.PlaceAt({-5, 0, -9.5f}, 200);
    player.Wait(1);
    EXPECT_FALSE(door->IsCleared());
    EXPECT_FALSE(basins->IsCleared());
    EXPECT_TRUE(alarm->IsActive());
    EXPECT_TRUE(Playing("sounds/messes#siren"));
    EXPECT_EQ(logic->ClearProgress(), 0) << "full of smoke";
    Player::TakePicture("trash_fires_burning");
    player.LookAt(alarm->Owner());
    player.Wait(0.1f);
    Player::TakePicture("trash_fire_alarm");

    player.TakeFromShop("Extinguisher");
    ASSERT_EQ(Player::HeldType(), "Extinguisher");
    PutOut(player, *door, DoorBinFront);
    ASSERT_EQ(hinted.size(), 1u);
    ASSERT_TRUE(player.WaitUntil([&] { return !cleared.empty(); }, 1));
    EXPECT_NEAR(cleared[0] - hinted[0], 0.2f, 0.05f);
    EXPECT_EQ(Paid(), 1);
    EXPECT_TRUE(alarm->IsActive()) << "the alarm waits for the fan";
    Player::TakePicture("trash_fire_out");

    // With the other still burning, the fan clears the air over a second and the smoke comes back over another.
    PressFan();
    player.Wait(0.5f);
    EXPECT_TRUE(logic->IsFanRunning());
    EXPECT_GT(logic->ClearProgress(), 0.2f);
    player.Wait(0.6f);
    EXPECT_LT(logic->ClearProgress(), 1);
    player.Wait(1.2f);
    EXPECT_EQ(logic->ClearProgress(), 0);
    EXPECT_TRUE(alarm->IsActive());

    PutOut(player, *basins, BasinBinFront);
    player.Release(Verb::Use);
    player.Wait(0.5f);
    EXPECT_EQ(Paid(), 2);
    EXPECT_TRUE(alarm->IsActive());
    PressFan();
    player.Wait(1.5f);
    EXPECT_EQ(logic->ClearProgress(), 1);
    EXPECT_FALSE(alarm->IsActive());
    EXPECT_FALSE(Playing("sounds/messes#siren"));
    EXPECT_TRUE(logic->IsAllFiresCleared());
    player.Wait(1);
    EXPECT_EQ(logic->ClearProgress(), 1) << "clear for good";
    Player::TakePicture("trash_fires_cleared");
}

// The foam goes where the crosshair is: from a few steps off, the view held still on the flames, the stream reaches the
// bin and puts it out.
TEST_F(TrashFires, FromAFewStepsOffTheCrosshairOnTheFlamesPutsTheFireOut) {
    player.TakeFromShop("Extinguisher");
    struct Case {
        Ref<TrashFire> fire;
        Vec3 away;
    };
    for (const auto& [fire, away] : {Case{door, {2.5f, 0, 0}}, Case{basins, {1.35f, 0, -0.85f}}}) {
        SCOPED_TRACE(fire->Owner().Parent()->Name());
        const Vec3 flames = fire->Owner().Position() + Vec3(0, 0.5f, 0);
        player.PlaceAt(Flat(fire->Owner().Position()) + away);
        player.LookAt(flames);
        player.Wait(0.3f);
        player.Hold(Verb::Use);
        EXPECT_TRUE(player.WaitUntil([&] { return fire->IsCleared(); }, 3));
        if (fire == door) Player::TakePicture("trash_fire_out_from_afar");
        player.Release(Verb::Use);
        player.Wait(0.3f);
    }
}

// Standing at the basin beside the burning bin, the extinguisher in the hand and the crosshair on the flames: Use
// sprays, and the button shows it; with the hand empty again, Use at the basin washes the hand.
TEST_F(TrashFires, AtABasinTheExtinguisherInTheHandSpraysAndAnEmptyHandWashes) {
    RefitThePipe();
    player.TakeFromShop("Extinguisher");
    const SceneObject& sink = Player::Find("Club/Restroom/Sink3");
    const auto& zone = *sink.GetComponent<SinkZoneInteraction>();
    const HandAffectable& hand = *Player::Find("HandRig/WetHand").GetComponent<HandAffectable>();
    player.PlaceAt(Flat(sink.Position()) + sink.Forward() * 0.55f);
    player.Wait(0.3f);
    ASSERT_TRUE(zone.PlayerInZone());
    player.LookAt(basins->Owner().Position() + Vec3(0, 0.5f, 0));
    player.Wait(0.3f);
    const Image& icon = *Player::Find("Controls/Buttons/Use/Icon").GetComponent<Image>();
    EXPECT_EQ(icon.GetSprite(), Get<IHeldItemProvider>().HeldUsable()->UseSprite()) << "the extinguisher's";
    player.Hold(Verb::Use);
    player.Wait(0.4f);
    Player::TakePicture("trash_fire_from_the_basin");
    EXPECT_TRUE(player.WaitUntil([&] { return basins->IsCleared(); }, 3));
    player.Release(Verb::Use);
    EXPECT_EQ(hand.Wetness(), 0) << "no washing";

    // Put away, as the drop button does.
    player.LookAt(player.EyePosition() + Vector::Up);
    player.Press(Verb::Grab);
    player.Wait(0.5f);
    ASSERT_FALSE(Player::HeldItem());
    player.LookAt(sink.Position() + Vec3(0, -0.15f, 0));
    player.Hold(Verb::Use);
    player.Wait(2);
    player.Release(Verb::Use);
    EXPECT_GT(hand.Wetness(), 0.3f) << "washed";
}

TEST_F(TrashFires, AFireGrowsBackWhenLeftAloneButNotWhileThePlayerIsAway) {
    player.TakeFromShop("Extinguisher");
    ASSERT_TRUE(Spray(player, *door, DoorBinFront, [&] { return door->Progress() < 0.7f; }));
    player.Release(Verb::Use);
    // Once what is still pouring has settled, it rests a moment before it grows.
    player.Wait(0.4f);
    const float left = door->Progress();
    ASSERT_FALSE(door->IsCleared());
    player.Wait(0.4f);
    EXPECT_LE(door->Progress(), left + 0.01f) << "a moment's rest first";
    ASSERT_TRUE(player.WaitUntil([&] { return door->Progress() >= 1; }, 3));

    ASSERT_TRUE(Spray(player, *door, DoorBinFront, [&] { return door->Progress() < 0.8f; }));
    player.Release(Verb::Use);
    player.Wait(0.4f);
    ASSERT_FALSE(door->IsCleared());
    player.PlaceAt({-5, 0, -5}, 0);
    player.Wait(0.2f);
    const float away = door->Progress();
    player.Wait(3);
    EXPECT_FALSE(logic->IsPlayerInArea());
    EXPECT_LE(door->Progress(), away + 0.01f) << "no growing back while nobody is there";
    player.PlaceAt({-5, 0, -9.5f}, 180);
    EXPECT_TRUE(player.WaitUntil([&] { return door->Progress() >= 1; }, 4)) << "back in the room, it grows";
    for (const char* effect : {"Flames", "Smoke"}) {
        EXPECT_TRUE(door->Owner().Find(effect)->GetComponent<ParticleSystem>()->IsEmitting())
            << "its " << effect << " show again";
    }
}

// The fan's switch hangs by the door beside the cleaning agent's dispenser, clear of it: stepped up to from straight
// before it or a step to either side, the crosshair on it has the switch and not the dispenser's plate.
TEST_F(TrashFires, TheFanSwitchIsPressedFromBeforeItOrAStepToEitherSide) {
    const SceneObject& button = Player::Find("Messes/TrashFires/FanSwitch/Button");
    const ItemFinderService& finder = *Scenes::Services().Resolve<ItemFinderService>();
    for (const float aside : {0.0f, -0.35f, 0.35f}) {
        SCOPED_TRACE(fmt::format("{:.2f} m to the side", aside));
        const Vec3 before = button.Position() + button.Forward() * 0.85f + button.Right() * aside;
        player.PlaceAt({before.x, 0, before.z});
        player.LookAt(button);
        player.Wait(0.2f);
        const Ref<SceneObject> seen = finder.LookAtObject();
        EXPECT_EQ(seen ? seen->Path() : std::string("nothing"), button.Path());
        if (aside == 0) Player::TakePicture("fan_switch_by_the_dispenser");
        player.Press(Verb::Grab);
        EXPECT_TRUE(player.WaitUntil([&] { return logic->IsFanRunning(); }, 1));
        ASSERT_TRUE(player.WaitUntil([&] { return !logic->IsFanRunning(); }, 5));
    }
}

}  // namespace
}  // namespace fernwick::test
