/*
 * Takes a countdown bomb and a pin-armed grenade through arming, blast and recovery, and measures
 * what a blast does to the bodies round it. The fixture's target records the blows it is dealt,
 * while its crate shows the physical push. The bomb is timed on the scaled clock and the grenade
 * on the unscaled one, so the two tests read different clocks. Both step frame by frame up to the
 * blast, because the results are read close to the moment they change. The last test shuts both
 * explosives in a closed room to bound the speed of light bodies.
 */
#include "engine/audio/Audio.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"
#include "engine/ui/Text.h"
#include "game/grab/grips/GripBase.h"
#include "game/grab/pickups/Pickup.h"
#include "game/weapons/WeaponsTest.h"
#include "game/weapons/explosives/C4Bomb.h"
#include "game/weapons/explosives/Grenade.h"

namespace fernwick {
namespace {

using namespace engine::test;

class ExplosivesTest : public WeaponsTest {
protected:
    /// A body on the actors' layer with three colliders that one receiver answers for, and a loose box beside it.
    void SetUpTargets(Vec3 guest, Vec3 box) {
        // In an fmt format string doubled braces stand for literal ones, and the single pairs take
        // the coordinates. JSON added to this template needs its braces doubled too.
        target = Spawn(fmt::format(R"({{"layer": "ActorBodies", "position": [{}, {}, {}], "components": {{
            "RigidBody": {{"mass": 10}}, "Target": {{}}}}, "children": {{
            "A": {{"components": {{"SphereCollider": {{"radius": 0.1}}}}}},
            "B": {{"position": [0, 0.3, 0], "components": {{"SphereCollider": {{"radius": 0.1}}}}}},
            "C": {{"position": [0, 0.6, 0], "components": {{"SphereCollider": {{"radius": 0.1}}}}}}}}}})",
                                   guest.x, guest.y, guest.z))
                     .GetComponent<Target>();
        crate = Spawn(fmt::format(R"({{"layer": "Pickups", "position": [{}, {}, {}], "components": {{
            "RigidBody": {{"mass": 1}}, "BoxCollider": {{"size": [0.2, 0.2, 0.2]}}}}}})",
                                  box.x, box.y, box.z))
                    .GetComponent<RigidBody>();
    }

    Ref<Target> target;
    Ref<RigidBody> crate;
};

TEST_F(ExplosivesTest, TheBombCountsDownWithQuickeningBeepsLeavesTheHandAndThrowsWhatIsNearAwayFromIt) {
    // ActorBodies stands in both actorsMask and dynamicMask, so one blast reaches the target
    // twice, first with the explodeActorsForce of 25. The crate is on Pickups, which only
    // dynamicMask holds.
    SceneObject& object = Spawn(R"({"layer": "Pickups", "position": [0, 0.05, 0], "components": {
        "RigidBody": {"mass": 1}, "BoxCollider": {"size": [0.2, 0.1, 0.1]}, "Pickup": {}, "GripColliders": {},
        "C4Bomb": {"counterText": "Display:Text", "explodeForce": 6, "explodeActorsForce": 25, "explodeRange": 3,
                   "actorsMask": ["ActorBodies"], "dynamicMask": ["Pickups", "ActorBodies"], "gripBase": ".:GripColliders",
                   "countdownSound": "sounds/fire#bomb_beep", "repairDelay": 5}},
        "children": {"Display": {"components": {"Canvas": {"mode": "World"}, "Text": {}}}}})");
    // Both stand within the range of 3 and on different axes, the target 2 m along +X and the
    // crate 1.5 m along -Z, so each push has a direction of its own to be checked against.
    SetUpTargets({2, 0.2f, 0}, {0, 0.1f, -1.5f});
    C4Bomb& bomb = *object.GetComponent<C4Bomb>();
    const Text& display = *object.Find("Display")->GetComponent<Text>();
    RunFrames(2);
    EXPECT_EQ(display.GetText(), "");

    bomb.OnPressed();
    // The second press falls into the running countdown. The times and beep counts below hold only
    // if it neither restarts the countdown nor starts another beside it.
    bomb.OnPressed();
    const float pressed = Time::Now();
    std::vector<std::pair<std::string, int>> seconds;  // each figure shown, and the beeps heard while it showed
    std::vector<float> changes;
    std::vector<AudioInstance> heard;
    int beeps = 0;
    std::string shown = display.GetText();
    const AudioEventId beep = AudioEventId::Of("sounds/fire#bomb_beep");
    // The display is read before the beeps, so a beep first heard in the frame of a change counts
    // for the new figure. A change stores the figure that has just gone. When the blast clears the
    // text, "0" is stored first, and only then does the empty text end the loop.
    for (;;) {
        if (display.GetText() != shown) {
            seconds.emplace_back(shown, beeps);
            changes.push_back(Time::Now() - pressed);
            shown = display.GetText();
            beeps = 0;
        }
        if (bomb.IsExplode() && shown.empty()) break;
        for (const AudioInstance& instance : Audio::Playing(beep)) {
            // A beep that sounds for several frames is found again in each of them, so the
            // instances already heard are skipped and one beep adds one to the count.
            if (std::ranges::find(heard, instance) != heard.end()) continue;
            heard.push_back(instance);
            ++beeps;
        }
        ASSERT_LT(Time::Now() - pressed, 5) << "never blew";
        RunFrames(1);
    }
    // changes[0] is when "4" gave way to "3", so entry i is due at i + 1 seconds. The last entry
    // is left out because it is the blast itself: "0" shows for about a tenth of a second, which
    // puts the end at 4.1 s and not at 5.
    for (size_t i = 0; i + 1 < changes.size(); ++i) EXPECT_NEAR(changes[i], float(i + 1), 0.05f) << i;
    EXPECT_NEAR(Time::Now() - pressed, 4.1f, 0.05f);
    EXPECT_EQ(seconds, (std::vector<std::pair<std::string, int>>{{"4", 2}, {"3", 4}, {"2", 8}, {"1", 8}, {"0", 0}}));

    ASSERT_EQ(target->types.size(), 2u) << "once as a guest, once as a body";
    EXPECT_EQ(target->forces[0], 25);
    EXPECT_NEAR(Length(target->directions[0] - Vec3(1, 0, 0)), 0, 0.1f) << "sent away from the blast";
    RunFrames(2);
    EXPECT_LT(crate->Velocity().z, -2) << "thrown away from it";
    EXPECT_FALSE(object.GetComponent<Pickup>()->IsGrabbable());

    // Just over the repairDelay of 5 seconds, so the bomb is looked at soon after its repair.
    RunSeconds(5.1f);
    EXPECT_FALSE(bomb.IsExplode());
    EXPECT_TRUE(object.GetComponent<Pickup>()->IsGrabbable());
    EXPECT_LT(Distance(object.Position(), Vec3(0, 0.05f, 0)), 0.01f) << "back where it lay";
    EXPECT_EQ(display.GetText(), "");
}

TEST_F(ExplosivesTest, AnArmedGrenadeBlowsFiveSecondsAfterItIsLetGoOnTheRealClockAndNeverUnarmed) {
    SceneObject& object = Spawn(R"({"layer": "Pickups", "position": [0, 0.05, 0], "components": {
        "RigidBody": {"mass": 0.4}, "SphereCollider": {"radius": 0.04}, "Pickup": {"isAutoRespawnable": true},
        "GripColliders": {},
        "Grenade": {"mainGrip": ".:GripColliders", "explosionForce": 300, "explosionRadius": 4, "explosionForceActor": 20,
                    "explosionLayermask": ["Pickups", "ActorBodies"], "actorsMask": ["ActorBodies"]}}})");
    SetUpTargets({-2, 0.2f, 0}, {0, 0.1f, 2});
    Grenade& grenade = *object.GetComponent<Grenade>();
    GripBase& grip = *object.GetComponent<Pickup>()->MainGrip();
    RunFrames(2);
    // The six seconds that follow are longer than the five-second fuse, so a countdown started by
    // this release would have hit the target before the check.
    grip.OnUngrab(false);
    RunSeconds(6);
    EXPECT_TRUE(target->types.empty()) << "a grenade let go with its pin in is only dropped";

    // Arming alone already makes the pickup ungrabbable, but the countdown is measured from the
    // release that follows, not from here.
    grenade.ArmPin();
    EXPECT_TRUE(grenade.IsArmed());
    EXPECT_FALSE(object.GetComponent<Pickup>()->IsGrabbable());
    grip.OnUngrab(false);
    const float released = Time::Unscaled();
    // Scaled time stands still from here, so both the wait and its limit of 6 s are read from
    // Time::Unscaled; a limit on Time::Now would never be reached. The scale has to be 1 again
    // before the crate's speed is checked, since a body needs time to pass in order to move.
    Time::SetScale(0);
    while (!grenade.IsExploded() && Time::Unscaled() - released < 6) RunFrames(1);
    Time::SetScale(1);
    EXPECT_NEAR(Time::Unscaled() - released, 5, 0.1f) << "through a pause";
    ASSERT_EQ(target->types.size(), 2u);
    EXPECT_EQ(target->types[0], GunType::Grenade);
    EXPECT_NEAR(Length(target->directions[0] - Vec3(-1, 0, 0)), 0, 0.1f);
    RunFrames(2);
    EXPECT_GT(crate->Velocity().z, 1);
    EXPECT_GT(object.Position().y, 40) << "gone above the club";

    RunSeconds(5.1f);
    EXPECT_FALSE(grenade.IsExploded());
    EXPECT_TRUE(object.GetComponent<Pickup>()->IsGrabbable());
    EXPECT_LT(object.Position().y, -40) << "dropped below the floor, for the pickups' safety net to put back";
}

// Light litter beside a blast is thrown hard, but stays in the room round it: a blow that would send it faster than
// the walls can stop it in a step is held to a throw's speed.
TEST_F(ExplosivesTest, LightLitterThrownByEitherBlastGoesNoFasterThanAHardThrowAndStaysInTheRoom) {
    struct Case {
        const char* name;
        const char* explosive;
        bool isGrenade;
    };
    // These pieces reach fmt::format as arguments and not as its format string, so their braces
    // stay single, unlike those of the template that takes them in.
    const Case cases[] = {
        {"bomb", R"("C4Bomb": {"explodeForce": 12, "explodeRange": 6, "dynamicMask": ["Shards"]})", false},
        {"grenade", R"("GripColliders": {}, "Grenade": {"mainGrip": ".:GripColliders", "explosionForce": 300,
            "explosionRadius": 10, "explosionLayermask": ["Shards"]})",
         true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Scenes::LoadNow("range");
        // The walls are 0.2 thick and centred 1.6 m out, so their inner faces are at 1.6 - 0.1 =
        // 1.5, and the ceiling's lower face is at 2.6 - 0.1 = 2.5. The bounds at the end of the
        // test use these numbers and must change with the room.
        Spawn(R"({"children": {
            "East": {"position": [1.6, 1.25, 0], "components": {"BoxCollider": {"size": [0.2, 2.5, 3.4]}}},
            "West": {"position": [-1.6, 1.25, 0], "components": {"BoxCollider": {"size": [0.2, 2.5, 3.4]}}},
            "North": {"position": [0, 1.25, 1.6], "components": {"BoxCollider": {"size": [3.4, 2.5, 0.2]}}},
            "South": {"position": [0, 1.25, -1.6], "components": {"BoxCollider": {"size": [3.4, 2.5, 0.2]}}},
            "Ceiling": {"position": [0, 2.6, 0], "components": {"BoxCollider": {"size": [3.4, 0.2, 3.4]}}}}})");
        SceneObject& object = Spawn(fmt::format(R"({{"layer": "Pickups", "position": [0, 0.05, 0], "components": {{
            "RigidBody": {{"mass": 0.5}}, "SphereCollider": {{"radius": 0.05}}, "Pickup": {{"isAutoRespawnable": true}},
            {}}}}})",
                                                test.explosive));
        std::vector<Ref<RigidBody>> litter;
        // Eight light pieces lie on a ring of radius 0.3 round the explosive, 45 degrees apart, so
        // some are thrown straight at a wall and others towards a corner.
        for (int i = 0; i < 8; ++i) {
            const float angle = float(i) * Pi / 4;
            litter.push_back(Spawn(fmt::format(R"({{"layer": "Shards", "position": [{}, 0.04, {}], "components": {{
                "RigidBody": {{"mass": 0.03}}, "BoxCollider": {{"size": [0.08, 0.06, 0.08]}}}}}})",
                                               0.3f * std::cos(angle), 0.3f * std::sin(angle)))
                                 .GetComponent<RigidBody>());
        }
        RunFrames(2);
        if (test.isGrenade) {
            object.GetComponent<Grenade>()->ArmPin();
            object.GetComponent<Pickup>()->MainGrip()->OnUngrab(false);
        } else {
            object.GetComponent<C4Bomb>()->Launch();
        }
        // The furthest a piece went in one frame: a frame holds one physics step at the most.
        float farthest = 0;
        std::vector<Vec3> before(litter.size());
        // At 60 frames a second this is 8 s, which outlasts the grenade's five-second fuse and
        // leaves about 3 s for the pieces to fly and hit the walls.
        for (int frame = 0; frame < 60 * 8; ++frame) {
            for (size_t i = 0; i < litter.size(); ++i) before[i] = litter[i]->Position();
            RunFrames(1);
            for (size_t i = 0; i < litter.size(); ++i)
                farthest = std::max(farthest, Distance(before[i], litter[i]->Position()));
        }
        EXPECT_GT(farthest, 0.1f) << "thrown";
        // The bound is the distance covered in one fixed step at 12.5 m/s. It can be compared with
        // a frame's movement only while a frame holds no more than one step; two steps in a frame
        // would double the reading.
        EXPECT_LE(farthest, 12.5f * Time::FixedStep) << "no faster than a hard throw";
        for (const Ref<RigidBody>& piece : litter) {
            const Vec3 at = piece->Position();
            EXPECT_TRUE(std::abs(at.x) < 1.5f && std::abs(at.z) < 1.5f && at.y > -0.1f && at.y < 2.5f)
                << piece->Owner().Name() << " at " << at.x << ", " << at.y << ", " << at.z;
        }
    }
}

}  // namespace
}  // namespace fernwick
