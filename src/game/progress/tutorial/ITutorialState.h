#pragma once

namespace fernwick {

/// Bound by whoever runs the tutorial. In a scene without it there is none.
class ITutorialState {
public:
    virtual ~ITutorialState() = default;

    virtual bool IsTutorial() const = 0;
};

}  // namespace fernwick
