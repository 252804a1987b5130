#include "game/visuals/rope/TasselManager.h"

#include "engine/jobs/Jobs.h"
#include "engine/scene/FrameLoop.h"

namespace fernwick {

TasselManager::TasselManager() { FrameLoop::Insert(Phase::Update, "TasselManager", this, &TasselManager::Update); }

void TasselManager::RemoveRope(Rope& rope) {
    // A rope further down the chain may still be reading this one.
    _chain.Complete();
    std::erase(_ropes, Ref(rope));
}

void TasselManager::Update() {
    // A rope's step is of a fixed length, so it would go on through a pause.
    if (Time::Scale() == 0) return;
    for (size_t i = 0; i < _ropes.size(); ++i) _chain = _ropes[i]->UpdateRope(_chain);
    Jobs::Kick();
}

}  // namespace fernwick
