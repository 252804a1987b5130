#include "game/props/fire/FireAffectCreatorInstaller.h"

namespace fernwick {

void FireAffectCreatorInstaller::Describe(Schema<FireAffectCreatorInstaller>& schema) {
    schema.Required("fireAffectCreator", &FireAffectCreatorInstaller::_fireAffectCreator);
}

void FireAffectCreatorInstaller::InstallBindings(Container& services) { services.Bind(_fireAffectCreator); }

}  // namespace fernwick
