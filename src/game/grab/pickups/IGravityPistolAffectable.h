#pragma once

namespace fernwick {

class Pickup;

/// A part of something that the gravity pistol may carry, and that must know when it is carried and let go.
class IGravityPistolAffectable {
public:
    virtual void GravityPistolAffect(Pickup& pickup) = 0;
    virtual void GravityPistolAffectStop(Pickup& pickup) = 0;

protected:
    ~IGravityPistolAffectable() = default;
};

}  // namespace fernwick
