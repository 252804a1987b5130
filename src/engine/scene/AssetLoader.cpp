#include "engine/scene/AssetLoader.h"

#include "engine/base/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"

namespace engine {

AssetLoader::AssetLoader() { FrameLoop::Insert(Phase::FrameStart, "AssetLoader", this, &AssetLoader::CompleteDue); }

// One that comes between frames, as from a waking scene, counts as made in the next, where its owner starts.
void AssetLoader::Enqueue(Delegate<> complete) {
    const bool beforeAFrame = !Engine::Current().IsInFrame();
    _requests.push_back({std::move(complete), Time::FrameCount() + (beforeAFrame ? 1 : 0)});
}

void AssetLoader::CompleteDue() {
    constexpr int MaxPerFrame = 16;
    for (int i = 0; i < MaxPerFrame && !_requests.empty() && _requests.front().frame < Time::FrameCount(); ++i) {
        const Delegate<> complete = std::move(_requests.front().complete);
        _requests.pop_front();
        const Random::Drawing drawing(complete.owner);
        if (complete.IsAlive()) Guarded("AssetLoader", complete);
    }
}

}  // namespace engine
