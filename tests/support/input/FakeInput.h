/*
 * Turns key, mouse and touch actions into window events posted to the current engine, which must
 * exist by then. Nothing here steps the engine, so the test has to run a frame itself.
 */
#pragma once

#include "engine/scene/Engine.h"

/// Input as a window would report it. It arrives with the next frame.
namespace engine::test::FakeInput {

inline void Post(const WindowEvent& event) { Engine::Current().PostEvent(event); }

inline void KeyDown(Key key) { Post(KeyEvent{key, true}); }
inline void KeyUp(Key key) { Post(KeyEvent{key, false}); }
inline void MouseDown(Vec2 position = {}) { Post(MouseButtonEvent{MouseButton::Left, true, position}); }
inline void MouseUp(Vec2 position = {}) { Post(MouseButtonEvent{MouseButton::Left, false, position}); }

inline void FingerDown(int id, Vec2 position) { Post(FingerEvent{id, FingerPhase::Down, position}); }
inline void FingerMove(int id, Vec2 position) { Post(FingerEvent{id, FingerPhase::Move, position}); }
inline void FingerUp(int id, Vec2 position) { Post(FingerEvent{id, FingerPhase::Up, position}); }

// Down and up are posted with no frame between them. A test that holds a finger of its own should
// give it another id than 99, or the two touches share one.
inline void Tap(Vec2 position) {
    constexpr int TappingFinger = 99;
    FingerDown(TappingFinger, position);
    FingerUp(TappingFinger, position);
}

}  // namespace engine::test::FakeInput
