/*
 * Compares the ways of drawing recorded over the club's first two frames with the list kept in the
 * content. The comparison runs both ways, so the list may neither miss a way nor hold a stale one.
 */
#include "engine/render/pipeline/Rendering.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scenes.h"
#include "support/EngineTest.h"

namespace fernwick::test {
namespace {

using namespace engine;
using namespace engine::test;

/// The ways in one list that the other lacks.
std::vector<gl::WayOfDrawing> Lacking(const std::vector<gl::WayOfDrawing>& ways,
                                      const std::vector<gl::WayOfDrawing>& list) {
    std::vector<gl::WayOfDrawing> lacking;
    for (const gl::WayOfDrawing& way : ways) {
        if (std::ranges::find(list, way) == list.end()) lacking.push_back(way);
    }
    return lacking;
}

class FirstFrameWays : public EngineTest {};

TEST_F(FirstFrameWays, AreTheWaysThatTheClubsFirstFramesDrawIn) {
    // A first launch: the frames draw the club as a window's do.
    Engine::Current().SetDrawsMainCamera(true);
    // Recording has to be on before the scene starts, or the ways of its first frames would be
    // missed.
    Rendering::RecordWays(true);
    Scenes::Start("MainScene");
    for (int frame = 0; frame < 2; ++frame) Engine::Current().Step();

    const std::vector<gl::WayOfDrawing>& drawn = Rendering::RecordedWays();
    const std::vector<gl::WayOfDrawing>& listed =
        Assets::Load<gl::FirstFrameWays>(Rendering::FirstFrameWaysAddress)->ways;
    const std::string again = "; write the list again with inspect ways --out content/config/first_frame_ways.json";
    EXPECT_GT(drawn.size(), 10);
    // Both sides are turned into text so that a failure prints the very ways that differ.
    EXPECT_EQ(gl::ToText({Lacking(drawn, listed)}), gl::ToText({})) << "ways that the list lacks" << again;
    EXPECT_EQ(gl::ToText({Lacking(listed, drawn)}), gl::ToText({})) << "ways that no first frame draws" << again;
}

}  // namespace
}  // namespace fernwick::test
