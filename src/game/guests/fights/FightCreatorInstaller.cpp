/*
 * Registers one FightCreator under both its own type and IFightStarter, so that code asking for
 * either gets the same object.
 */
#include "game/guests/fights/FightCreatorInstaller.h"

#include "game/guests/fights/FightCreator.h"

namespace fernwick {

void FightCreatorInstaller::Describe(Schema<FightCreatorInstaller>& schema) {
    schema.Required("fightCreator", &FightCreatorInstaller::_fightCreator);
}

void FightCreatorInstaller::InstallBindings(Container& services) {
    services.Bind(_fightCreator);
    services.Bind(Ref<IFightStarter>(_fightCreator));
}

}  // namespace fernwick
