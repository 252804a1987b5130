#pragma once

namespace fernwick {

/// Marks billiard balls and cues, which click against each other.
class IBilliardItem {
public:
    virtual ~IBilliardItem() = default;
};

}  // namespace fernwick
