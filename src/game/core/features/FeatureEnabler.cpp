/*
 * Counts distinct requests to keep a feature off and calls back only when the set of them stops or
 * starts being empty.
 */
#include "game/core/features/FeatureEnabler.h"

namespace fernwick {

FeatureEnabler::FeatureEnabler(std::function<void()> onEnable, std::function<void()> onDisable)
    : _onEnable(std::move(onEnable)), _onDisable(std::move(onDisable)) {}

void FeatureEnabler::Disable(std::string_view requestKey) {
    const bool added = _disableRequests.emplace(requestKey).second;
    // With keys "a" then "b", only "a" triggers the callback; the set is already updated when it
    // runs.
    if (added && _disableRequests.size() == 1 && _onDisable) _onDisable();
}

void FeatureEnabler::Enable(std::string_view requestKey) {
    const bool removed = _disableRequests.erase(std::string(requestKey)) > 0;
    // An unknown key removes nothing and so cannot trigger the callback again.
    if (removed && IsEnabled() && _onEnable) _onEnable();
}

}  // namespace fernwick
