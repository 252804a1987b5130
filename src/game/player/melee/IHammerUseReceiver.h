#pragma once

namespace fernwick {

/// Something that a hammer works on instead of hitting it.
class IHammerUseReceiver {
public:
    virtual void OnHammerUsed() = 0;

protected:
    ~IHammerUseReceiver() = default;
};

}  // namespace fernwick
