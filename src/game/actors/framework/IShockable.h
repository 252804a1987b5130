#pragma once

namespace fernwick {

/// An actor that the shocker electrocutes: told of every moment the shocker touches it.
class IShockable {
public:
    virtual ~IShockable() = default;
    virtual void Shock() = 0;
};

}  // namespace fernwick
