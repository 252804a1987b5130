#include "game/core/follow/FollowSystemInstaller.h"

namespace fernwick {

void FollowSystemInstaller::Describe(Schema<FollowSystemInstaller>& schema) {
    schema.Required("followSystem", &FollowSystemInstaller::_followSystem);
}

void FollowSystemInstaller::InstallBindings(Container& services) { services.Bind(_followSystem); }

}  // namespace fernwick
