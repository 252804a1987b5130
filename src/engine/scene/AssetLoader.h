#pragma once

#include <deque>

#include "engine/assets/Assets.h"
#include "engine/base/Delegate.h"
#include "engine/base/Log.h"
#include "engine/scene/System.h"

namespace engine {

/// Loads assets for those who can wait. Requests complete in order, at the start of a later frame, a few per frame.
class AssetLoader final : public System {
public:
    AssetLoader();

    /// Calls `done(Asset<T>)` unless `owner` is gone by then. A failure is logged, and gives null.
    template <class T, class Callback>
    static void Load(std::string address, const Object* owner, Callback done) {
        const auto request = [address = std::move(address), done = std::move(done)] {
            Asset<T> asset;
            Guarded("AssetLoader", [&] { asset = Assets::Load<T>(address); });
            done(asset);
        };
        GetSystem<AssetLoader>().Enqueue(Delegate<>(owner, request));
    }

private:
    struct Request {
        Delegate<> complete;
        int frame;
    };

    void Enqueue(Delegate<> complete);
    void CompleteDue();

    std::deque<Request> _requests;
};

}  // namespace engine
