#include "engine/physics/Physics.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/body/aim/ActorAimReaction.h"
#include "game/actors/framework/ActorResolver.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/weapons/guns/GunAimDetector.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"
#include "play/support/Taking.h"

namespace fernwick::test {
namespace {

int StateOf(const Actor& guest) { return Machine(guest).CurrentStateID(); }
bool IsAimedAt(const Actor& guest) { return Machine(guest).IsState(ActorStates::AimedAt); }

/// The pistol from the workbench held on Walt, who stands talking to Edna halfway between the bar and the door, a
/// few metres from the guard.
class GunAim : public testing::WithParamInterface<InputMode>, public PlayTest {
protected:
    GunAim() : PlayTest(GetParam(), Crowd::In), walt(Guest("Walt")) {}

    void TakeThePistol() {
        const Ref<SceneObject> taken = Take(player, "Props/Janitor/Pistol1", {9.8f, 0, -11.44f}, 90);
        ASSERT_TRUE(taken);
        detector = taken->GetComponent<GunAimDetector>();
        ASSERT_TRUE(detector);
    }

    Vec3 Chest() const { return walt.Owner().Find("Body/**/Chest")->Position(); }

    /// Stands the player's eye `distance` from Walt's feet, `degrees` off the way he faces, with his chest in the
    /// crosshair and nobody between. Edna, talking to him, often stands right before him, where a line from either
    /// side only grazes her and she sways into it, and the gun, held off the eye, looks along a line of its own: so
    /// the stand turns up to 20 degrees further round him, away from his face, on the side whose line to him keeps
    /// farthest from anybody else, until that is half a metre.
    void StandBeforeWalt(float distance, float degrees) {
        const SceneObject& root = walt.GetModule<AnimatorModule>()->Root();
        const Vec3 forward = Normalized(Flat(root.Forward()));
        const float eyeHeight = player.EyePosition().y - player.Position().y;
        const float flat = std::sqrt(std::max(Square(distance) - Square(eyeHeight), 0.0f));
        const auto clearance = [&](float side) {
            const Vec3 stand = Flat(root.Position() + Euler(0, side, 0) * forward * flat);
            float nearest = Infinity;
            for (const Ref<Actor>& other : FindComponents<Actor>())
                if (other != &walt) {
                    const Vec3 feet = Flat(Feet(*other));
                    nearest =
                        std::min(nearest, Distance(feet, ClosestPointOnSegment(feet, stand, Flat(root.Position()))));
                }
            return nearest;
        };
        std::vector<float> sides;
        for (const float further : {0.0f, 10.0f, 20.0f}) {
            std::array pair{degrees + further, -(degrees + further)};
            if (clearance(pair[1]) > clearance(pair[0])) std::swap(pair[0], pair[1]);
            sides.insert(sides.end(), pair.begin(), pair.end());
        }
        std::ranges::stable_partition(sides, [&](float side) { return clearance(side) >= 0.5f; });
        for (const float side : sides) {
            const Vec3 away = Euler(0, side, 0) * forward;
            player.PlaceAt(root.Position() + away * flat, std::atan2(-away.x, -away.z) * RadToDeg);
            player.LookAt(Chest());
            player.Wait(0.05f);
            const Vec3 eye = player.EyePosition();
            const auto hit = Physics::Linecast(eye, Chest() + (Chest() - eye) * 0.1f,
                                               {LayerMask::Of({"Default", "ActorBodies"}), Triggers::Ignore});
            Ref<Actor> seen;
            if (hit && ActorResolver::TryResolveActor(hit->collider->Owner(), seen) && seen == &walt) return;
        }
        FAIL() << "no clear view of Walt";
    }

    Actor& walt;
    Ref<GunAimDetector> detector;
};
PLAY_BOTH_WAYS(GunAim);

TEST_P(GunAim, AGuestUnderTheGunDropsItsGlassAndStaresUntilThePlayerLooksAway) {
    TakeThePistol();
    // The evening's glasses are all in hands by now; he has a beer.
    Ref<PickupPoolingItem> glass;
    ASSERT_TRUE(walt.GetModule<PickupHoldModule>()->HoldPickup(
        PickupTypes::Named("Bottle"), *walt.GetModule<BodyReferencesModule>()->HandPointRight(), glass, false));
    int drops = 0;
    walt.GetModule<PickupHoldModule>()->OnDropPickup.Add([&](PickupPoolingItem& item) { drops += &item == glass; });
    const Actor& guard = Guest("Guard");
    ASSERT_LT(Distance(Feet(guard), Feet(walt)), 8);

    StandBeforeWalt(3.6f, 40);
    player.Wait(0.8f);
    EXPECT_FALSE(IsAimedAt(walt)) << "not before a second";
    ASSERT_TRUE(detector->CurrentTarget());
    EXPECT_EQ(&detector->CurrentTarget()->Owner(), &walt.Owner());
    ASSERT_TRUE(player.WaitUntil([&] { return IsAimedAt(walt); }, 0.8f));
    EXPECT_EQ(drops, 1) << "the glass falls";

    // Watched, he stays put well past his three seconds.
    player.Wait(4);
    player.LookAt(Chest());
    EXPECT_TRUE(IsAimedAt(walt));
    player.TakePicture("guns_aimed_at");

    // The moment the player looks away he reacts, once, and the guard by the door comes for the player.
    player.Turn({150, 0});
    EXPECT_TRUE(player.WaitUntil([&] { return !IsAimedAt(walt); }, 0.5f)) << StateOf(walt);
    EXPECT_TRUE(player.WaitUntil([&] { return Machine(guard).IsState(ActorStates::ActorFight); }, 1));
    // The gun is off him from the next look on.
    player.Wait(0.4f);
    EXPECT_FALSE(walt.GetModule<ActorAimReaction>()->IsAimedAtBy(*detector));
}

struct Aim {
    const char* name;
    float distance;    ///< Metres from the player's eye to his feet.
    float degrees;     ///< Off the way he faces.
    float lookAwayAt;  ///< Seconds of aiming, or 0 to keep at it.
};

class GunAimAmiss : public GunAim {};
INSTANTIATE_TEST_SUITE_P(, GunAimAmiss, testing::Values(InputMode::Touch, InputMode::KeyboardAndMouse),
                         [](const auto& test) { return std::string(EnumName(test.param)); });

TEST_P(GunAimAmiss, FromTooFarOrBehindOrTooBrieflyNothingHappens) {
    TakeThePistol();
    for (const Aim aim : {Aim{"4.1 m off", 4.1f, 30, 0}, Aim{"behind", 3, 150, 0}, Aim{"half a second", 3, 30, 0.5f}}) {
        SCOPED_TRACE(aim.name);
        player.Turn({180, 0});
        player.Wait(0.3f);
        StandBeforeWalt(aim.distance, aim.degrees);
        if (aim.lookAwayAt > 0) {
            player.Wait(aim.lookAwayAt);
            EXPECT_TRUE(walt.GetModule<ActorAimReaction>()->IsEntryPending());
            player.Turn({180, 0});
        }
        player.Wait(1.5f);
        EXPECT_NE(StateOf(walt), int(ActorStates::AimedAt));
        if (aim.lookAwayAt == 0) {
            ASSERT_TRUE(detector->CurrentTarget());
            EXPECT_EQ(&detector->CurrentTarget()->Owner(), &walt.Owner()) << "aimed at him all along";
            EXPECT_FALSE(walt.GetModule<ActorAimReaction>()->IsAimedAtBy(*detector)) << "but not remembered";
        }
    }
}

}  // namespace
}  // namespace fernwick::test
