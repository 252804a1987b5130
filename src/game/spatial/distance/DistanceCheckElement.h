#pragma once

#include "game/core/Game.h"

namespace fernwick {

class DistanceCheckSystem;

/// An agent or an area. It takes part in the distance checks while it is enabled, give or take a frame.
class DistanceCheckElement : public Component {
public:
    bool AddedToList() const { return _elementIndex >= 0; }
    int ElementIndex() const { return _elementIndex; }

protected:
    void Inject(Container& services) override;

    Ref<DistanceCheckSystem> _distanceCheckSystem;

private:
    template <class Element>
    friend class ElementRoster;

    int _elementIndex = -1;
    bool _wantsListing = false;
};

}  // namespace fernwick
