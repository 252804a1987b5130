#pragma once

namespace fernwick {

/// A flame that the world can notice, such as a lit candle or an open lighter. It is noticed through a distance-check
/// agent on its own object.
class IFireProvider {
public:
    virtual bool IsFireActive() const = 0;

protected:
    ~IFireProvider() = default;
};

}  // namespace fernwick
