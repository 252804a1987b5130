/*
 * Sets the screen's aspect ratio, spawns a camera with two profiles and reads the field of view
 * that was picked.
 */
#include "engine/camera/VirtualCamera.h"
#include "support/EngineTest.h"
#include "support/input/FakeInput.h"

namespace fernwick {
namespace {

using namespace engine;
using CameraResolutionTunerTest = test::EngineTest;

TEST_F(CameraResolutionTunerTest, TakesTheNearestProfileWithinTheToleranceOrTheDefaults) {
    test::FakeInput::Post(ResizeEvent{{2400, 1080}});
    RunFrames();
    // 2400 / 1080 is about 2.2222. 2.2 and 2.25 are off by 0.022 and 0.028, beyond the tolerance,
    // so the default 50 applies. 2.21 is off by 0.012 and is accepted. Of two equal profiles, the
    // later one wins.
    const std::tuple<float, float, float> cases[] = {{2.2f, 2.25f, 50}, {2.2222f, 2.21f, 61}, {2.21f, 2.21f, 62}};
    for (const auto& [first, second, fieldOfView] : cases) {
        constexpr auto description = R"({{"components": {{"VirtualCamera": {{}}, "CameraResolutionTuner": {{
            "virtualCamera": ".", "defaultFieldOfView": 50,
            "profiles": [{{"aspectRatio": {}, "fieldOfView": 61}}, {{"aspectRatio": {}, "fieldOfView": 62}}]}}}}}})";
        EXPECT_EQ(Spawn(fmt::format(description, first, second)).GetComponent<VirtualCamera>()->FieldOfView(),
                  fieldOfView);
    }
}

}  // namespace
}  // namespace fernwick
