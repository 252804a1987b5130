#pragma once

#include <cstdint>

namespace engine {

/// Rises with every move, rescale and change of parent of any scene object, and as one is freed: what is worked out
/// from many world poses holds while this reads the same, without asking each of them. Main thread only.
uint64_t SceneMoveCount();
/// Called by the scene's objects themselves.
void NoteSceneMove();

}  // namespace engine
