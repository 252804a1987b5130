/*
 * Makes a DummyArticulation available to others by binding the one named in the installer's
 * required setting into the container.
 */
#include "game/grab/activators/DummyArticulation.h"

namespace fernwick {

void DummyArticulation::Describe(Schema<DummyArticulation>& schema) { schema.NoSettings(); }

void DummyArticulationInstaller::Describe(Schema<DummyArticulationInstaller>& schema) {
    schema.Required("dummyArticulation", &DummyArticulationInstaller::_dummyArticulation);
}

}  // namespace fernwick
