#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace fernwick {

/// A feature that is on only while none of several owners, each known by a key, needs it off.
class FeatureEnabler {
public:
    /// Either callback may be empty.
    FeatureEnabler(std::function<void()> onEnable, std::function<void()> onDisable);

    bool IsEnabled() const { return _disableRequests.empty(); }
    /// A key counts once, however often it is given.
    void Disable(std::string_view requestKey);
    void Enable(std::string_view requestKey);

private:
    std::set<std::string> _disableRequests;
    std::function<void()> _onEnable;
    std::function<void()> _onDisable;
};

}  // namespace fernwick
