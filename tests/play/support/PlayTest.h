#pragma once

#include "engine/scene/Scenes.h"
#include "play/support/Player.h"
#include "support/EngineTest.h"
#include "support/Near.h"

namespace fernwick::test {

using namespace engine::test;

/// The real club, just opened, and somebody to play it.
class PlayTest : public EngineTest {
protected:
    explicit PlayTest(InputMode mode = InputMode::Touch) : player(Open(mode)) {}

    /// A service of the club.
    template <class T>
    static T& Get() {
        return *Scenes::Services().Resolve<T>();
    }

    /// Loads the club into the running engine: for `player = Open(mode)` after a `Restart`.
    static Player Open(InputMode mode) {
        Scenes::LoadProject();
        Scenes::LoadNow("MainScene");
        return Player(mode);
    }

    Player player;
};

/// Runs each `TEST_P` with touch and with keyboard and mouse. Follow the fixture with `PLAY_BOTH_WAYS(Fixture);`.
class BothWaysTest : public testing::WithParamInterface<InputMode>, public PlayTest {
protected:
    BothWaysTest() : PlayTest(GetParam()) {}
};

#define PLAY_BOTH_WAYS(Fixture)                                                                         \
    INSTANTIATE_TEST_SUITE_P(, Fixture, testing::Values(InputMode::Touch, InputMode::KeyboardAndMouse), \
                             [](const auto& test) { return std::string(EnumName(test.param)); })

}  // namespace fernwick::test
