#include "engine/audio/Audio.h"
#include "engine/render/renderers/Renderer.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

using Street = PlayTest;

constexpr float NorthPavementX = -17.3f;
constexpr float SouthPavementX = -18.4f;

bool IsSeen(const SceneObject& object) {
    return std::ranges::any_of(object.GetComponentsInChildren<Renderer>(),
                               [](const Ref<Renderer>& renderer) { return renderer->IsVisible(); });
}

TEST_F(Street, PeopleWalkBothWaysPastTheSmokingRoomWindowAndCarsDriveBy) {
    player.PlaceAt({-12, 0, -6.5f}, 270);
    ASSERT_TRUE(player.WalkTo(Vec3(-14.9f, 0, -6.2f), 0.3f));
    player.LookAt(Vec3(-19, 0.8f, -6.5f));

    // Everybody keeps to a pavement, facing and walking along it at about the walk's own pace.
    const auto people = Player::Find("Club/Smoking/Street/People").Children();
    const std::vector<SceneObject*> walkers(people.begin(), people.end());
    ASSERT_EQ(walkers.size(), 6u);
    std::vector<Vec3> before;
    for (SceneObject* walker : walkers) before.push_back(walker->Find("Body")->Position());
    player.Wait(2);
    int northwards = 0;
    for (size_t i = 0; i < walkers.size(); ++i) {
        const SceneObject& body = *walkers[i]->Find("Body");
        const Vec3 moved = body.Position() - before[i];
        const bool north = Abs(body.Position().x - NorthPavementX) < 0.35f;
        EXPECT_TRUE(north || Abs(body.Position().x - SouthPavementX) < 0.35f)
            << walkers[i]->Name() << " at x " << body.Position().x;
        EXPECT_NEAR(body.Position().y, -0.03f, 0.01f) << walkers[i]->Name();
        // A walker that wraps round to the far end of its street in these two seconds jumps the other way.
        if (Abs(moved.z) < 10) {
            EXPECT_NEAR(Abs(moved.z), 2 * 1.5f, 0.7f) << walkers[i]->Name();
            EXPECT_EQ(moved.z > 0, north) << walkers[i]->Name();
            EXPECT_GT(Dot(body.Forward(), Normalized(moved)), 0.95f) << walkers[i]->Name();
        }
        northwards += north;
    }
    // The start points are drawn at random from both pavements, and there are more of them than walkers.
    EXPECT_GT(northwards, 0);
    EXPECT_LT(northwards, 6);

    // Through the window, sooner or later, somebody passes and a car drives by, its engine heard.
    SceneObject& car = Player::Find("Club/Smoking/Street/Car1");
    const float carFrom = car.Position().z;
    const auto beforeTheWindow = [](const SceneObject& object) { return Abs(object.Position().z + 6.5f) < 1.2f; };
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            return std::ranges::any_of(walkers, [&](SceneObject* walker) {
                return IsSeen(*walker) && beforeTheWindow(*walker->Find("Body"));
            });
        },
        40));
    player.TakePicture("street_walker");
    ASSERT_TRUE(player.WaitUntil([&] { return IsSeen(car) && beforeTheWindow(car); }, 25));
    EXPECT_NEAR(car.Position().x, -21.5f, 0.01f);
    EXPECT_NE(car.Position().z, carFrom);
    EXPECT_GT(Dot(car.Forward(), Vector::Forward), 0.99f);
    EXPECT_FALSE(Audio::Playing(AudioEventId::Of("sounds/street#car_loop")).empty());
    player.TakePicture("street_car");
}

}  // namespace
}  // namespace fernwick::test
