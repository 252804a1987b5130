#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/hud/ads/LookAtEventButton.h"
#include "game/minigames/boxing/BoxingEvent.h"
#include "game/player/finder/ItemFinderService.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The stands that start the club's games, on a night when each game still asks for its advertisement.
class GameStands : public PlayTest {
protected:
    /// A rectangle of the plate, in the space of the look that holds it.
    static Rect OnThePlate(const SceneObject& object) {
        const Rect own = RectTransform::RectOf(object);
        return {own.x + object.LocalPosition().x, own.y + object.LocalPosition().y, own.width, own.height};
    }

    /// Where the name's letters reach from side to side, as drawn: centred in its rectangle, shrunk to fit it.
    static std::pair<float, float> Letters(const SceneObject& name) {
        const Text& text = *name.GetComponent<Text>();
        const float width = text.PreferredWidth() * text.FittedFontSize() / text.Size();
        const float middle = OnThePlate(name).Center().x;
        return {middle - width / 2, middle + width / 2};
    }
};

TEST_F(GameStands, EachGameIsNamedBesideTheAdvertisementsMarkNotOverIt) {
    const std::vector<Ref<LookAtEventButton>> stands = FindComponents<LookAtEventButton>();
    ASSERT_GE(stands.size(), 7u) << "darts, boxing, billiards, bowling, the drums, the DJ desk and the VIP show";
    for (const Ref<LookAtEventButton>& stand : stands) {
        SceneObject& look = *stand->Owner().Find("Plate/Ad");
        ASSERT_TRUE(look.IsActive()) << stand->Owner().Path() << " shows its advertisement's look";
        const SceneObject& name = *look.Find("Name");
        const Rect mark = OnThePlate(*look.Find("Icon"));
        const Rect plate = RectTransform::RectOf(*stand->Owner().Find("Plate"));
        const auto [left, right] = Letters(name);
        EXPECT_GE(left, mark.Max().x) << name.GetComponent<Text>()->GetText() << " runs into the mark";
        EXPECT_LE(right, plate.Max().x) << name.GetComponent<Text>()->GetText() << " runs off the plate";
    }

    // The longest name, as a player walks up to it in the VIP room.
    player.PlaceAt({13.9f, 0, 5.4f}, 40);
    player.Wait(0.2f);
    player.LookAt(Player::Find("Minigames/Vip/Button/Plate"));
    player.Wait(0.3f);
    Player::TakePicture("game_stand_vip_show");
}

/// The stand's plate, as the collider of its model has it: its face to the player.
Pose PlateOf(const LookAtEventButton& stand) {
    for (const Ref<BoxCollider>& box : stand.Owner().GetComponentsInChildren<BoxCollider>())
        if (&box->Owner() != &stand.Owner()) return box->Owner().WorldPose();
    ADD_FAILURE() << stand.Owner().Path() << " has no plate";
    return {};
}

TEST_F(GameStands, TheBarThatFillsWhileTheStandIsLookedAtLiesOnThePlateClearOfItsButton) {
    // The big round button on the plate, as the stand's model has it.
    constexpr float ButtonBelowMiddle = 0.06f, ButtonRadius = 0.085f, PlateHalfHeight = 0.17f;
    for (const Ref<LookAtEventButton>& stand : FindComponents<LookAtEventButton>()) {
        const Pose plate = PlateOf(*stand);
        for (const char* look : {"Plate/Ad", "Plate/Start"}) {
            const SceneObject& back = *stand->Owner().Find(fmt::format("{}/Bar/Back", look));
            SCOPED_TRACE(back.Path());
            // Read from before the plate, the bar faces the player as the plate does, rather than across it.
            EXPECT_GT(Dot(back.WorldPose().Forward(), -plate.Forward()), 0.999f);
            const Rect rect = RectTransform::RectOf(back);
            for (const Vec2& corner :
                 {rect.Min(), rect.Max(), Vec2(rect.Min().x, rect.Max().y), Vec2(rect.Max().x, rect.Min().y)}) {
                const Vec3 on = plate.InverseTransformPoint(back.TransformPoint({corner.x, corner.y, 0}));
                EXPECT_NEAR(on.z, 0.03f, 0.01f) << "a corner off the plate's face, " << on.z << " m from its middle";
                EXPECT_LE(std::abs(on.y), PlateHalfHeight);
            }
            // Its lower edge, the nearest to the button, runs above the button's top.
            const Vec3 lower = plate.InverseTransformPoint(back.TransformPoint({rect.Center().x, rect.Min().y, 0}));
            EXPECT_GT(lower.y, -ButtonBelowMiddle + ButtonRadius) << "the button covers the bar";
        }
    }

    // The darts' stand, its bar filling, as a player sees it from before it.
    const Pose stand = Player::Find("Minigames/Darts/Button").WorldPose();
    const Vec3 before = stand.TransformPoint({0, 0, 0.8f});
    player.PlaceAt({before.x, 0, before.z});
    player.Wait(0.3f);
    player.LookAt(stand.TransformPoint({0, 1.1f, 0}));
    player.Wait(1.5f);
    Player::TakePicture("game_stand_darts_filling");
}

// Anything of the scenery that the plate reaches into stands in front of the writing on it, wherever it is seen from.
TEST_F(GameStands, EachStandsPlateStandsClearOfTheSceneryRoundIt) {
    for (const Ref<LookAtEventButton>& stand : FindComponents<LookAtEventButton>()) {
        const Ref<BoxCollider> plate = [&] {
            for (const Ref<BoxCollider>& box : stand->Owner().GetComponentsInChildren<BoxCollider>())
                if (&box->Owner() != &stand->Owner()) return box;
            return Ref<BoxCollider>();
        }();
        ASSERT_TRUE(plate) << stand->Owner().Path() << " has no plate";
        // The plate's box, but for a centimetre all round, where its bevelled edges may touch what it leans on.
        const Vec3 half = plate->Size() * 0.5f - Vec3(0.01f);
        std::array<Ref<Collider>, 16> found;
        Pose box = plate->Owner().WorldPose();
        box.position = box.TransformPoint(plate->Center());
        const int count = Physics::OverlapBox(box, half, found, {LayerMask::Everything, Triggers::Ignore});
        for (const Ref<Collider>& collider : std::span(found).first(size_t(count))) {
            if (!collider || collider->Owner().IsChildOf(stand->Owner())) continue;
            ADD_FAILURE() << stand->Owner().Path() << "'s plate reaches into " << collider->Owner().Path();
        }
    }

    // The drums' stand by the stage's speakers, as a player sees it coming up the steps.
    player.PlaceAt({-3.0f, 0.4f, 3.9f}, 0);
    player.Wait(0.3f);
    player.LookAt(Player::Find("Stage/Drums/Button/Plate"));
    player.Wait(0.3f);
    Player::TakePicture("game_stand_drums_by_the_speakers");
}

TEST_F(GameStands, TheCrosshairAnywhereOnAStandsPlateIsOnTheStand) {
    // Where a player stands to start each game: a stride before the stand, or for the drums on the stage beside them.
    const std::pair<std::string_view, std::optional<Vec3>> stands[] = {{"Minigames/Darts/Button", {}},
                                                                       {"Minigames/Boxing/Button", {}},
                                                                       {"Billiards/Button", {}},
                                                                       {"Bowling/Button", {}},
                                                                       {"Stage/Dj/Button", {}},
                                                                       {"Minigames/Vip/Button", {}},
                                                                       {"Stage/Drums/Button", Vec3(-3.0f, 0.4f, 4.3f)}};
    const ItemFinderService& finder = *Scenes::Services().Resolve<ItemFinderService>();
    for (const auto& [path, spot] : stands) {
        const LookAtEventButton& stand = *Player::Find(path).GetComponent<LookAtEventButton>();
        const Pose own = stand.Owner().WorldPose();
        player.PlaceAt(spot.value_or(own.TransformPoint({0, 0, 1.2f})), 0);
        player.Wait(0.2f);
        const Pose plate = PlateOf(stand);
        for (const Vec2& on : {Vec2(0, 0.14f), Vec2(0, 0.08f), Vec2(-0.2f, 0.1f), Vec2(0.2f, 0.1f), Vec2(0, -0.12f)}) {
            player.LookAt(plate.TransformPoint({on.x, on.y, 0.03f}));
            player.Wait(0.1f);
            const Ref<SceneObject> found = finder.LookAtObject();
            EXPECT_EQ(found.Get(), &stand.Owner()) << "the crosshair " << on.y << " m above the middle of " << path
                                                   << "'s plate finds " << (found ? found->Path() : "nothing");
        }
    }
}

// The boxing machine's stand keeps to the wall beside the machine, clear of its step: the crosshair run along the
// nunchaku and the glove lying there, from wherever a player stands before the step, finds them and never the stand,
// whose look would start the game; and the nunchaku is taken up from the step by a player who walks in from the hall.
TEST_F(GameStands, TheBoxingStandLeavesTheGloveAndTheNunchakuOnTheMachinesStepToHand) {
    const SceneObject& stand = Player::Find("Minigames/Boxing/Button");
    const BoxingEvent& boxing = *Player::Find("Minigames/Boxing/Event").GetComponent<BoxingEvent>();
    SceneObject& nunchaku = Player::Find("Games/Nunchaku1");
    SceneObject& glove = Player::Find("Games/BoxGlove1");
    const std::pair<Vec3, Vec3> lengths[] = {
        {nunchaku.Find("HandleA")->Position(), nunchaku.Find("StickB/HandleB")->Position()},
        {glove.Position() + Vec3(-0.08f, 0, 0), glove.Position() + Vec3(0.08f, 0, 0)}};
    const ItemFinderService& finder = *Scenes::Services().Resolve<ItemFinderService>();
    for (const Vec3& spot :
         {Vec3(-10.6f, 0, 9.5f), Vec3(-10.3f, 0, 9.3f), Vec3(-10.2f, 0, 9.0f), Vec3(-11.1f, 0, 9.6f)}) {
        player.PlaceAt(spot, 180);
        for (const auto& [from, to] : lengths) {
            for (float along = -0.1f; along <= 1.1f; along += 0.1f) {
                for (const Vec3& off : {Vec3(0, 0, 0), Vec3(0, 0.05f, 0), Vec3(0, 0.1f, 0), Vec3(0, 0, -0.06f)}) {
                    player.LookAt(from + (to - from) * along + off);
                    player.Wait(0.05f);
                    const Ref<SceneObject> found = finder.LookAtObject();
                    EXPECT_NE(found.Get(), &stand) << "from " << spot.x << ", " << spot.z;
                }
            }
        }
    }
    player.PlaceAt({-8.6f, 0, 10.6f}, 228);
    player.LookAt(nunchaku);
    player.Wait(0.3f);
    Player::TakePicture("game_stand_boxing_from_the_door");

    ASSERT_TRUE(player.WalkNear(Flat(nunchaku.Position()) + Vec3(0.3f, 0, 0.9f), 0.2f));
    player.LookAt(nunchaku);
    player.Wait(0.3f);
    player.Press(Verb::Grab);
    player.Wait(0.5f);
    const Ref<Component> held = Get<IHeldItemProvider>().HeldItem().As<Component>();
    EXPECT_TRUE(held && &held->Owner() == &nunchaku) << "the nunchaku in the hand";
    player.Wait(1.5f);
    EXPECT_FALSE(boxing.IsPlaying()) << "and the game not started on the way";
}

// The DJ desk's stand, at the booth's front corner, shows its plate to whoever walks up to the desk: from before the
// desk, from its far end, from the dance floor and from the hall, the face that names the game is turned to the eyes.
TEST_F(GameStands, TheDjDesksStandShowsItsPlateToThoseWhoWalkUpToTheDesk) {
    const Pose plate = PlateOf(*Player::Find("Stage/Dj/Button").GetComponent<LookAtEventButton>());
    const Vec3 desk = Player::Find("Stage/DjDesk").Position() + Vec3(0, 1, 0);
    const std::pair<std::string_view, Vec3> spots[] = {{"before the desk", {6.4f, 0, 4.1f}},
                                                       {"before its far end", {5.2f, 0, 4.0f}},
                                                       {"on the dance floor", {3.0f, 0, 2.0f}},
                                                       {"in the hall", {7.2f, 0, 1.5f}}};
    for (const auto& [where, spot] : spots) {
        player.PlaceAt(spot);
        player.LookAt(desk);
        player.Wait(0.1f);
        const Vec3 toEyes = Normalized(player.EyePosition() - plate.position);
        EXPECT_GT(Dot(toEyes, plate.Forward()), 0.5f) << "seen " << where << ", the plate is turned away";
    }
    player.PlaceAt({5.2f, 0, 4.0f});
    player.LookAt(desk);
    player.Wait(0.3f);
    Player::TakePicture("game_stand_dj_from_before_the_desk");
}

}  // namespace
}  // namespace fernwick::test
