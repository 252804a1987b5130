#pragma once

namespace fernwick {

/// Which band of distance from the player an actor stands in, 0 the nearest; the further, the less often its
/// animator poses it. The imposter knows it.
class IDistanceBand {
public:
    virtual int LODDistance() const = 0;

protected:
    ~IDistanceBand() = default;
};

}  // namespace fernwick
