/*
 * Does nothing while the guest waits, and on leaving gives back the guest's world point where
 * world points are available.
 */
#include "game/guests/fights/ActorPostFightState.h"

#include "game/actors/framework/Actor.h"
#include "game/guests/points/ActorWorldPoints.h"

namespace fernwick {

void ActorPostFightState::Inject(Container& services) {
    services.Fill(_actor);
    _worldPoints = services.TryResolve<ActorWorldPoints>();
}

void ActorPostFightState::OnEndState() {
    if (_worldPoints) _worldPoints->ReleasePoint(*_actor);
}

}  // namespace fernwick
