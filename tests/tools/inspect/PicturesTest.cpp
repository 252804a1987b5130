/*
 * Photographs a sign with two differently coloured sides and reads single pixels to tell which
 * side a picture shows. One test has MakeContactSheet frame the prefab by itself, the other loads
 * a scene and gives TakeShot its camera positions.
 */
#include "engine/scene/Scenes.h"
#include "inspect/pictures/Caption.h"
#include "inspect/pictures/ContactSheet.h"
#include "inspect/pictures/SceneShot.h"
#include "support/render/PictureTest.h"

namespace inspect {
namespace {

using namespace engine;
using namespace engine::test;

class Pictures : public EngineTest {
protected:
    /// Red on its +Z side and blue on its -Z side, far from the origin, and falling if it were let.
    Pictures() {
        // An unturned quad shows its face towards -Z, so the half turn puts the red one on +Z.
        WriteContent("prefabs/sign.json", R"({"position": [30, 2, 0], "components": {"RigidBody": {}}, "children": {
            "Front": {"rotation": [0, 180, 0], "components": {"MeshRenderer": {
                "mesh": "primitives#quad", "material": "materials/unlit", "properties": {"_BaseColor": "#ff0000"}}}},
            "Back": {"components": {"MeshRenderer": {
                "mesh": "primitives#quad", "material": "materials/unlit", "properties": {"_BaseColor": "#0000ff"}}}}}})");
    }
};

TEST_F(Pictures, ASheetFramesEachSideAndGoesOnPastABadSubject) {
    const ExpectedError expected("prefabs/missing");
    const Bitmap sheet = MakeContactSheet(
        {.subjects = {"prefabs/missing", "prefabs/sign"}, .tile = 40, .columns = 1, .angles = {{0, 0}, {180, 0}}});
    // The sign has the first row although a missing subject precedes it. Its two angles lie side
    // by side, 40 pixels each: x = 4 falls in the first, x = 60 in the second.
    EXPECT_TRUE(Shows(sheet.Pixel(4, CaptionHeight + 4), Color::Red));
    EXPECT_TRUE(Shows(sheet.Pixel(60, CaptionHeight + 20), Color::Blue));
    // Red at x = 4 but not at x = 0: the framing leaves a narrow margin.
    EXPECT_FALSE(Shows(sheet.Pixel(0, CaptionHeight + 20), Color::Red));
}

TEST_F(Pictures, AShotTakesEachViewInTurn) {
    // The null takes the RigidBody off the prefab, so the sign stays at height 2.
    WriteContent("scenes/Yard.json",
                 R"({"children": {"Sign": {"prefab": "prefabs/sign", "components": {"RigidBody": null}}}})");
    Engine::Current().PostEvent(ResizeEvent{{80, 80}});
    Scenes::LoadNow("Yard");
    const Shot shot = TakeShot({.views = {{{30, 2, -2}, {0, 0}}, {{30, 2, 2}, {180, 0}}}});
    EXPECT_TRUE(Shows(shot.picture.Pixel(40, 40), Color::Blue));
    // The first view is 80 pixels wide, so x = 124 lies in the second.
    EXPECT_TRUE(Shows(shot.picture.Pixel(124, 40), Color::Red));
    EXPECT_EQ(shot.stats.size(), 2u);
}

}  // namespace
}  // namespace inspect
