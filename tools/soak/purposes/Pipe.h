#pragma once

#include "game/grab/pickups/Pickup.h"
#include "game/messes/pipes/ToiletWaterSystem.h"
#include "soak/Bot.h"

namespace fernwick::soak {

/// Mends the restroom's pipe: takes a loose tube and puts it into the joint that pours. With nothing open, knocks a
/// fitted tube out with the hammer that Use on it brings, to mend it the next time; unless it is only to mend, as for
/// a basin whose tap the open joint has left dry.
class Pipe final : public Purpose {
public:
    struct OnlyMend {};

    Pipe() = default;
    explicit Pipe(OnlyMend) : _onlyMend(true) {}

    bool Choose(Bot& bot) override;
    Progress Step(Bot& bot) override;
    std::optional<Vec3> Where() const override { return _tube ? PlaceOf(_tube) : PlaceOf(_pipe); }

private:
    Ref<ToiletWaterSystem> _pipe;
    int _joint = -1;
    Ref<Pickup> _tube;
    bool _hammering = false;
    bool _onlyMend = false;
};

}  // namespace fernwick::soak
