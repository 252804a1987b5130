#pragma once

#include "engine/scene/Scenes.h"
#include "play/support/FinishedTutorial.h"
#include "play/support/Player.h"
#include "support/EngineTest.h"
#include "support/Near.h"

namespace fernwick::test {

using namespace engine::test;

/// Whether the evening's thirty guests are in the club. Tests of the rooms, props and tools keep them out, so that
/// nobody dances into the player's way; the guests' own tests let them in.
enum class Crowd { Away, In };

/// Whether the club opens on the first night, with the boss's tutorial to play, or on one after it. Tests of the rest
/// of the club start past it, as a player who has played it does.
enum class Tutorial { Done, Play };

/// The real club, just opened, and somebody to play it.
class PlayTest : public EngineTest {
protected:
    explicit PlayTest(InputMode mode = InputMode::Touch, Crowd crowd = Crowd::Away, Tutorial tutorial = Tutorial::Done)
        : player((KeepCrowd(crowd), SkipTutorial(tutorial), Open(mode))) {}

    /// Saves the boss's quests as done, and his last word said, unless the tutorial is to be played.
    void SkipTutorial(Tutorial tutorial) const {
        if (tutorial == Tutorial::Done) SaveFinishedTutorial(DataFolder());
    }

    /// From now on, and after restarts too, the club opens with or without its guests.
    void KeepCrowd(Crowd crowd) const {
        if (crowd == Crowd::Away) WriteContent("scenes/main/crowd.json", "{}");
    }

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
