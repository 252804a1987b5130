/*
 * Registers an ActorCommentaryDirector for injection under the name "director", entirely through
 * the ComponentsInstaller template.
 */
#include "engine/scene/services/Installer.h"
#include "game/guests/commentary/ActorCommentaryDirector.h"

namespace fernwick {

class ActorCommentaryDirectorInstaller final
    : public ComponentsInstaller<ActorCommentaryDirectorInstaller, Binds<"director", ActorCommentaryDirector>> {};

}  // namespace fernwick
