#include "game/guests/commentary/ActorCommentaryDirectorInstaller.h"

#include "game/guests/commentary/ActorCommentaryDirector.h"

namespace fernwick {

void ActorCommentaryDirectorInstaller::Describe(Schema<ActorCommentaryDirectorInstaller>& schema) {
    schema.Required("director", &ActorCommentaryDirectorInstaller::_director);
}

void ActorCommentaryDirectorInstaller::InstallBindings(Container& services) { services.Bind(_director); }

}  // namespace fernwick
