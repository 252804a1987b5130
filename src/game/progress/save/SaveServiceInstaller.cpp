/*
 * Binds a new SaveService into the container, and has no settings to describe.
 */
#include "game/progress/save/SaveServiceInstaller.h"

namespace fernwick {

void SaveServiceInstaller::Describe(Schema<SaveServiceInstaller>& schema) { schema.NoSettings(); }

void SaveServiceInstaller::InstallBindings(Container& services) { services.BindNew<SaveService>(); }

}  // namespace fernwick
