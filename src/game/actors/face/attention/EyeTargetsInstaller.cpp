#include "game/actors/face/attention/EyeTargetsInstaller.h"

namespace fernwick {

void EyeTargetsInstaller::Describe(Schema<EyeTargetsInstaller>& schema) {
    schema.Required("eyeTargets", &EyeTargetsInstaller::_eyeTargets);
}

void EyeTargetsInstaller::InstallBindings(Container& services) { services.Bind(_eyeTargets); }

}  // namespace fernwick
