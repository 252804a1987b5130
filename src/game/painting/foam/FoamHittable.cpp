/*
 * Keeps a target on the foam manager's list from its start until it is destroyed, when the manager
 * may already be gone.
 */
#include "game/painting/foam/FoamHittable.h"

#include "game/painting/foam/FoamManager.h"

namespace fernwick {

void FoamHittable::Inject(Container& services) { services.Fill(_foamManager); }

void FoamHittable::Start() { _foamManager->RegisterFoamHittable(*this); }

void FoamHittable::OnDestroy() {
    if (_foamManager) _foamManager->UnRegisterFoamHittable(*this);
}

}  // namespace fernwick
