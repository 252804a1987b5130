/*
 * Hands SDL events made by hand to TranslateEvent and checks the engine's events that come back,
 * then raises a real termination signal against QuitSignal.
 */
#include <csignal>

#include <SDL_events.h>
#include <gtest/gtest.h>

#include "engine/platform/QuitSignal.h"
#include "engine/platform/SdlEvents.h"

namespace engine {
namespace {

constexpr WindowExtent DenseWindow{.points = {400, 300}, .pixels = {800, 600}};

TEST(WindowEvents, PointersAreInPixelsFromTheBottomLeft) {
    const SDL_Event motion{.motion = {.type = SDL_MOUSEMOTION, .x = 10, .y = 299, .xrel = 1, .yrel = 2}};
    const auto mouse = std::get<MouseMoveEvent>(*TranslateEvent(motion, DenseWindow));
    // SDL counts rows from the top: y 299 is the last of 300, so row 0 from below, and 2 points
    // down become -4 pixels.
    EXPECT_EQ(mouse.position, Vec2(20, 0));
    EXPECT_EQ(mouse.delta, Vec2(2, -4));

    const SDL_Event touch{.tfinger = {.type = SDL_FINGERMOTION, .fingerId = 3, .x = 0.5f, .y = 0.25f, .dy = 0.5f}};
    const auto finger = std::get<FingerEvent>(*TranslateEvent(touch, DenseWindow));
    // Fingers come as fractions of the window: 0.5 * 800 = 400, and (1 - 0.25) * 600 = 450.
    EXPECT_EQ(finger.position, Vec2(400, 450));
    EXPECT_EQ(finger.delta, Vec2(0, -300));
}

TEST(WindowEvents, EveryKeyCanBePressedButDoesNotRepeat) {
    std::set<Key> reached;
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
        SDL_Event event{.key = {.type = SDL_KEYDOWN, .keysym = {.scancode = SDL_Scancode(code)}}};
        if (const auto translated = TranslateEvent(event, DenseWindow)) {
            reached.insert(std::get<KeyEvent>(*translated).key);
        }
        event.key.repeat = 1;
        EXPECT_FALSE(TranslateEvent(event, DenseWindow));
    }
    // All keys but one value, which no scan code yields.
    EXPECT_EQ(reached.size(), KeyCount - 1);
}

TEST(QuitSignal, TurnsATerminationSignalIntoARequestEvenWhenItComesTwice) {
    QuitSignal::Install();
    EXPECT_FALSE(QuitSignal::IsRaised());
    std::raise(SIGTERM);
    // A handler good for one signal only would let this one end the process.
    std::raise(SIGTERM);
    EXPECT_TRUE(QuitSignal::IsRaised());
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}

}  // namespace
}  // namespace engine
