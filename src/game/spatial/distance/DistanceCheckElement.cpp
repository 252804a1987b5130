/*
 * Fills the reference through which agents and areas register and unregister themselves.
 */
#include "game/spatial/distance/DistanceCheckElement.h"

#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {

void DistanceCheckElement::Inject(Container& services) { services.Fill(_distanceCheckSystem); }

}  // namespace fernwick
