/*
 * Renders small white floors under a camera that looks straight down, then checks the colours at
 * chosen world points, or the number of draws, against what the rooms and lights should give. The
 * fixture sets up the camera and two rooms, and each test adds its own floors and lights and takes
 * a picture. A picture shows the scene as it stands when taken, so every change has to come before
 * it. Draw counts likewise describe the latest picture, and counting is switched on before it.
 */
#include "RenderFixture.h"
#include "engine/render/lighting/Light.h"
#include "engine/render/lighting/LightProbes.h"
#include "engine/render/material/ShaderVariantCollection.h"

namespace engine::test {
namespace {

/// Looks down on a white floor in two rooms that meet at x = 0: the west one dim and blue, the east one black.
class Lighting : public PictureTest {
protected:
    Lighting() {
        camera->Owner().SetWorldPose({{0, 5, 0}, Euler(90, 0, 0)});
        // With the east room's ambience all black, red or green there can only come from a light
        // the test placed, which is why tests can ask for exactly 0.
        Spawn(R"({"children": {
            "West": {"components": {"LightZone": {"bounds": {"min": [-9, 0, -9], "max": [0, 3, 9]},
                "ambience": {"sky": "#000080", "ground": "#000000", "key": "#000000"}}}},
            "East": {"components": {"LightZone": {"bounds": {"min": [0, 0, -9], "max": [9, 3, 9]},
                "ambience": {"sky": "#000000", "ground": "#000000", "key": "#000000"}}}}}})");
    }

    static MeshRenderer& PlaceFloor(Vec3 center, float size) {
        MeshRenderer& floor = PlaceQuad(Assets::Load<Material>("materials/toon"), center, size);
        floor.Owner().SetRotation(Euler(90, 0, 0));
        return floor;
    }

    // Aimed straight down like the camera, so that a light turned into a spot has its cone centred
    // right below it.
    static Light& PlaceLight(Vec3 position, Color color, float range) {
        Light& light = SceneObject::Create("Light").AddComponent<Light>();
        light.Owner().SetWorldPose({position, Euler(90, 0, 0)});
        light.SetColor(color);
        light.SetRange(range);
        return light;
    }
};

TEST_F(Lighting, EachRoomHasItsAmbientAndTheProbesAgree) {
    PlaceFloor({-1, 0, 0}, 1);
    PlaceFloor({1, 0, 0}, 1);
    const Bitmap picture = Rendering::Screenshot();
    // Probes answer in linear light while the picture holds its square root: 0x80 is about 0.5 on
    // screen and about 0.25 from the probe.
    const Vec3 probed = glm::sqrt(LightProbes::At({-1, 0, 0}).Evaluate(Vector::Up));
    EXPECT_NEAR(probed.z, 0.5f, 0.05f);
    EXPECT_TRUE(Shows(At(picture, {-1, 0, 0}), {probed.x, probed.y, probed.z}));
    EXPECT_TRUE(Shows(At(picture, {1, 0, 0}), Color::Black));
    // This point lies in neither room, and must read as the west one does.
    EXPECT_TRUE(Near(LightProbes::At({-30, 0, 0}).Evaluate(Vector::Up), probed * probed));
}

TEST_F(Lighting, APoolShowsOnOneLargeTriangleAndEndsAtItsRoomsWall) {
    PlaceFloor({}, 16);
    PlaceLight({0.6f, 0.5f, 0}, Color::Red, 1.8f);
    const Bitmap picture = Rendering::Screenshot();
    EXPECT_GT(At(picture, {0.6f, 0, 0}).r, 0.8f);
    EXPECT_GT(At(picture, {1.5f, 0, 0}).r, 0.3f);
    // As far from the light as the point at 1.5, 0.9 to the other side, and so within its range:
    // only the wall at x = 0 keeps it dark.
    EXPECT_EQ(At(picture, {-0.3f, 0, 0}).r, 0);
    EXPECT_EQ(At(picture, {1.9f, 0, 1.9f}).r, 0);
}

TEST_F(Lighting, SmallAndLargeMeshesAreLitAlike) {
    PlaceLight({1, 1, 0.5f}, Color::Green, 2.5f);
    MeshRenderer& floor = PlaceFloor({1, 0, 0}, 0.2f);
    const Color atCorners = At({1, 0, 0});
    floor.Owner().SetLocalScale(Vec3(1.9f));
    EXPECT_GT(atCorners.g, 0.5f);
    // Same point, same light: only the floor's size differs between the two readings.
    EXPECT_TRUE(Shows(At({1, 0, 0}), atCorners));
}

TEST_F(Lighting, ASpotLightsOnlyItsCone) {
    PlaceFloor({4, 0, 0}, 8);
    Light& spot = PlaceLight({1, 1, 0}, Color::Red, 5);
    spot.SetKind(LightType::Spot);
    spot.SetSpotAngle(60);
    const Bitmap picture = Rendering::Screenshot();
    EXPECT_GT(At(picture, {1.2f, 0, 0}).r, 0.8f);
    // Half of 60 degrees from a height of 1 gives a circle of radius tan 30, about 0.58. The point
    // 0.2 out is inside; this one, 0.7 out, is well within the range of 5 but outside the cone.
    EXPECT_EQ(At(picture, {1.7f, 0, 0}).r, 0);
}

TEST_F(Lighting, LightsBeyondTheBudgetFadeInsteadOfPopping) {
    Rendering::Settings().maxLights = 1;
    PlaceFloor({1, 0, 0}, 0.3f);
    PlaceLight({1, 1, 0}, Color::Red, 3);
    Light& rising = PlaceLight({1, 1, 0}, Color::Green, 3);

    Color last = Color::Black;
    for (int step = 0; step <= 75; ++step) {
        // Climbs from 0.5 to 2 in steps of 0.02, so the green light starts as the one left out and
        // ends as the one kept.
        rising.SetIntensity(0.5f + step * 0.02f);
        const Color shown = At({1, 0, 0});
        if (step == 0) {
            EXPECT_GT(shown.r, 0.8f);
        } else {
            // Squared to compare linear light, where equal steps of intensity weigh the same in
            // dark and bright colours.
            EXPECT_TRUE(Shows(shown * shown, last * last, 0.1f)) << step;
        }
        last = shown;
    }
    EXPECT_GT(last.g, 0.8f);
    EXPECT_EQ(last.r, 0);
}

TEST_F(Lighting, CopiesOfAMeshShareADrawWhereOneDrawLightsEachAsItsOwnWould) {
    PlaceFloor({1, 0, -1}, 0.5f);
    MeshRenderer& other = PlaceFloor({1, 0, 1}, 0.5f);
    PlaceLight({1, 0.5f, -1}, Color::Red, 1.2f);  // short of the other
    Rendering::CountDrawsByKind(true);
    const auto draws = [] { return Rendering::Stats().byKind.at("MeshRenderer").draws; };
    const Bitmap together = Rendering::Screenshot();
    EXPECT_EQ(draws(), 1);
    EXPECT_GT(At(together, {1, 0, -1}).r, 0.5f);
    // Properties of its own cost the floor its shared draw, yet this value leaves the picture as
    // it was, so the two pictures must match exactly.
    other.Properties().SetFloat("_Glow", 0);
    const Bitmap apart = Rendering::Screenshot();
    EXPECT_EQ(draws(), 2) << "with properties of its own";
    EXPECT_EQ(CountDifferences(together, apart, 0), 0);

    other.Properties().Clear();
    other.Owner().SetPosition({-1, 0, 1});
    Rendering::Screenshot();
    EXPECT_EQ(draws(), 2) << "in another room's ambience";
    other.Owner().SetPosition({1, 0, 1});
    // Each floor is reached by one light alone, within the budget of 1, but a shared draw would
    // need both.
    PlaceLight({1, 0.5f, 1}, Color::Green, 1.2f);
    Rendering::Settings().maxLights = 1;
    Rendering::Screenshot();
    EXPECT_EQ(draws(), 2) << "more lights on the two than one draw gets";
    Rendering::CountDrawsByKind(false);
}

TEST_F(Lighting, ACopyFurtherOnJoinsTheFirstOnlyPastWhatCouldNotMeetIt) {
    // From near to far under the eye: a floor, a cube in the same material, and a second floor.
    const Asset<Material> material = Assets::Load<Material>("materials/toon");
    PlaceFloor({0.3f, 0, 0}, 0.4f);
    // Spans x from 0.9 to 1.1, clear of both floors, so drawing the far floor before it cannot
    // change the picture.
    MeshRenderer& cube = Place("primitives#cube", material, {1, 0.1f, 0}, Vec3(0.2f));
    MeshRenderer& far = PlaceFloor({1.7f, 0, 0}, 0.4f);
    Rendering::CountDrawsByKind(true);
    const auto draws = [] { return Rendering::Stats().byKind.at("MeshRenderer").draws; };
    const Bitmap together = Rendering::Screenshot();
    EXPECT_EQ(draws(), 2) << "the floors in one draw, the cube in another";
    far.Properties().SetFloat("_Glow", 0);
    EXPECT_EQ(CountDifferences(together, Rendering::Screenshot(), 0), 0);
    EXPECT_EQ(draws(), 3);

    far.Properties().Clear();
    // Now reaches x = 1.55, past the far floor's edge at 1.5.
    cube.Owner().SetPosition({1.45f, 0.1f, 0});
    Rendering::Screenshot();
    EXPECT_EQ(draws(), 3) << "the cube touches the far floor, and either drawn first might show where they meet";
    Rendering::CountDrawsByKind(false);
}

TEST_F(Lighting, EveryMaterialAndListedVariantCompiles) {
    Engine::Current().SetDrawsMainCamera(true);
    // Only addresses with a single slash are warmed up, such as materials/toon; those in deeper
    // folders are passed over.
    for (const std::string& address : Assets::List("materials", ".json")) {
        // Materials of higher modules may need textures that only a full build bakes.
        if (address.find('/', address.find('/') + 1) == address.npos)
            Rendering::WarmUp(*Assets::Load<Material>(address));
    }
    Assets::Load<ShaderVariantCollection>("config/shader_variants")->WarmUp();
}

}  // namespace
}  // namespace engine::test
