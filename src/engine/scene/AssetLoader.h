#pragma once

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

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

/// Several loads by address through the loader, and whether every one has come back. Copies share the results.
template <class T>
struct AssetLoadBatch {
    explicit AssetLoadBatch(size_t count) : results(std::make_shared<std::vector<Asset<T>>>(count)) {}

    void Request(size_t index, std::string address, const Object* owner) {
        ++*pending;
        AssetLoader::Load<T>(std::move(address), owner,
                             [results = results, pending = pending, index](const Asset<T>& asset) {
                                 (*results)[index] = asset;
                                 --*pending;
                             });
    }
    bool Done() const { return *pending == 0; }
    bool Succeeded() const {
        return std::ranges::all_of(*results, [](const Asset<T>& a) { return a != nullptr; });
    }

    std::shared_ptr<std::vector<Asset<T>>> results;
    std::shared_ptr<int> pending = std::make_shared<int>(0);
};

}  // namespace engine
