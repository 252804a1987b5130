/*
 * Sends keys, mouse moves and clicks through a virtual display to a real engine window, and reads
 * the results from the player and the cursor's capture. The display is built before the engine and
 * so outlives it. Input takes its own time to arrive, hence the polling after it is sent.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scenes.h"
#include "game/player/input/IPlayerInputFacade.h"
#include "play/support/Player.h"
#include "support/TemporaryFolder.h"
#include "support/input/VirtualDisplay.h"

namespace fernwick::test {
namespace {

TEST(RealWindow, KeysWalkTheMouseLooksAndEscapeLetsGo) {
    const engine::test::VirtualDisplay display({640, 360});
    const engine::test::TemporaryFolder folder;
    Engine engine({.window = WindowSettings{.size = {640, 360}}, .manualClock = true, .dataFolder = folder.Path()});
    engine.SetDrawsMainCamera(false);
    Scenes::Start("MainScene");
    engine.Step();
    const Player player(InputMode::KeyboardAndMouse);
    ASSERT_TRUE(display.RunUntil(Input::IsCursorCaptured));

    const Vec3 start = player.Position();
    display.Send("keydown w");
    EXPECT_TRUE(display.RunUntil([&] { return FlatDistance(start, player.Position()) > 0.5f; }));

    const float heading = player.Gaze().x;
    // The upward move is negative on the screen but raises the gaze.
    display.Send("keyup w mousemove_relative -- 100 -50");
    EXPECT_TRUE(display.RunUntil([&] { return DeltaAngle(heading, player.Gaze().x) > 5 && player.Gaze().y > 2; }));

    int uses = 0;
    Scenes::Services().Resolve<IPlayerInputFacade>()->UsePressed.Add([&] { ++uses; });
    display.Send("click 1 key Escape");
    EXPECT_TRUE(display.RunUntil([] { return !Input::IsCursorCaptured(); }));
    display.Send("mousemove 320 120 click 1");
    EXPECT_TRUE(display.RunUntil(Input::IsCursorCaptured));
    // The first click came with the cursor captured and counts as a use; the second merely
    // captures it again, so the count stays at 1.
    EXPECT_EQ(uses, 1);
}

}  // namespace
}  // namespace fernwick::test
