#pragma once

namespace fernwick {

/// An actor that the freeze ray turns to ice: told of every moment the ray is on it.
class IFreezable {
public:
    virtual ~IFreezable() = default;
    virtual void Freeze() = 0;
};

}  // namespace fernwick
