/*
 * Walks a simulated player about the loaded club and checks the lights and effects that answer to
 * where he stands, where he looks or what he presses. Each test finds its scene objects by path,
 * moves the player, lets game time run and then reads component state. The floor test measures
 * against the time since the scene loaded, so its walk must finish early enough to leave something
 * to observe.
 */
#include "engine/particles/ParticleSystem.h"
#include "game/club/strobocubes/Strobocube.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

class ClubLights : public PlayTest {};

TEST_F(ClubLights, TheFloorLightsUnderThePlayer) {
    player.PlaceAt({0.3f, 0, -2.6f});
    // Round whoever dances in the way.
    ASSERT_TRUE(player.WalkNear(Vec3(0.3f, 0, 0.3f), 0.15f));
    player.Wait(0.2f);

    auto lit = Player::Find("DanceFloor/Area").Parent()->GetComponentsInChildren<Strobocube>();
    // Cubes with no base colour weight are dropped in place, so what is left is the lit set, which
    // must hold exactly one cube.
    std::erase_if(lit, [](const Ref<Strobocube>& cube) { return cube->BaseColorWeight() == 0; });
    ASSERT_EQ(lit.size(), 1u);
    EXPECT_LT(FlatDistance(lit.front()->Owner().Position(), player.Position()), 0.43f);
    player.LookAt(Vec3(0.3f, 0, -1));
    player.TakePicture("footprints");
}

TEST_F(ClubLights, TheFloorWakesFromItsMiddleOutwardsAsTheClubOpens) {
    const auto cubes = Player::Find("DanceFloor/Area").Parent()->GetComponentsInChildren<Strobocube>();
    const auto litUnderfoot = [&] {
        return std::ranges::any_of(cubes, [&](const Ref<Strobocube>& cube) {
            return cube->BaseColorWeight() > 0 && FlatDistance(cube->Owner().Position(), player.Position()) < 0.43f;
        });
    };
    player.PlaceAt({0.3f, 0, 0.3f}, 90);
    EXPECT_TRUE(player.WaitUntil(litUnderfoot, 0.3f)) << "the middle answers at once";

    ASSERT_TRUE(player.WalkTo(Vec3(2.7f, 0, 0.3f)));
    // Guards the next check. Its window is 2.8 s less the time already gone, so arriving at 2.2 s
    // leaves 0.6 s of watching, while a late arrival would leave none and prove nothing.
    ASSERT_LT(Time::SinceSceneLoad(), 2.5f);
    EXPECT_FALSE(player.WaitUntil(litUnderfoot, 2.8f - Time::SinceSceneLoad())) << "the edge is still asleep";
    player.LookAt(Vec3(2.7f, 0, 1.5f));
    player.TakePicture("floor_asleep");
    EXPECT_TRUE(player.WaitUntil(litUnderfoot, 3.5f)) << "the whole floor is awake by six seconds in";
    // The wait ends as soon as the cube lights, so the clock read here is close to the moment the
    // edge woke.
    EXPECT_GT(Time::SinceSceneLoad(), 4) << "it spread out from the middle";
    player.TakePicture("floor_awake");
}

TEST_F(ClubLights, TheAquariumBubblesOnlyWhileThePlayerIsNearEnoughToSeeThem) {
    const ParticleSystem& bubbles = *Player::Find("Club/Aquarium/Bubbles").GetComponent<ParticleSystem>();
    player.Wait(3);
    EXPECT_EQ(bubbles.ParticleCount(), 0) << "from the janitor's room";

    player.PlaceAt({1, 0, -1});
    ASSERT_TRUE(player.WalkTo(Vec3(-8, 0, 1.2f)));
    player.LookAt(Vec3(-11.25f, 1.2f, -0.8f));
    player.Wait(1.5f);
    EXPECT_TRUE(bubbles.IsEmitting());
    EXPECT_GT(bubbles.ParticleCount(), 3);
    player.TakePicture("aquarium_bubbles");

    // Off down the hall until they stop: how long the way through the crowd takes before that is the crowd's.
    player.LookAt(Vec3(0, 1.5f, -1));
    // The steering stays held while the wait below runs, so the player keeps walking until it is
    // cleared.
    player.Steer({0, 1});
    const bool stopped = player.WaitUntil([&] { return !bubbles.IsEmitting(); }, 8);
    ASSERT_TRUE(stopped) << "still bubbling with the player at x " << player.Position().x;
    EXPECT_GT(player.Position().x, -3) << "they stop as the player leaves the hall's end before the tank";
    // Has to be read right after emission ends; 3.3 s later the same count must be zero.
    EXPECT_GT(bubbles.ParticleCount(), 0) << "those on their way up finish rising";
    player.Wait(0.8f);
    player.Steer({});
    player.Wait(2.5f);
    EXPECT_FALSE(bubbles.IsEmitting());
    EXPECT_EQ(bubbles.ParticleCount(), 0);
}

TEST_F(ClubLights, TheSearchlightDazzlesWhoeverLooksUpItsBeam) {
    const SceneObject& glare = Player::Find("Searchlight/Lit/Glare");
    // Three metres along the glare's forward axis, dropped to the floor, puts the player in the
    // beam.
    player.PlaceAt(Flat(glare.Position() + 3.0f * glare.Forward()));
    player.LookAt(glare.Position());
    player.Wait(0.2f);
    EXPECT_NEAR(glare.LocalScale().x, 2.6f, 0.05f);
    player.TakePicture("glare");

    player.Turn({70, 0});
    player.Wait(0.2f);
    EXPECT_FLOAT_EQ(glare.LocalScale().x, 0.6f);
}

TEST_F(ClubLights, EachPressOfItsButtonFlipsTheSearchlight) {
    const SceneObject& lit = Player::Find("Searchlight/Lit");
    const SceneObject& button = Player::Find("Searchlight/Switch/Button");
    player.PlaceAt(Flat(button.Position() - button.Forward()));
    player.LookAt(button);
    player.Wait(0.2f);
    // The light starts on, so the first press must put it out and the second bring it back.
    for (const bool expected : {false, true}) {
        player.Press(Verb::Grab);
        player.Wait(1);
        EXPECT_EQ(lit.IsActive(), expected);
    }
    player.TakePicture("searchlight_button");
}

}  // namespace
}  // namespace fernwick::test
