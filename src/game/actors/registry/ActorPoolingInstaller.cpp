/*
 * Pairs the name "pooling" with ActorPooling for the ComponentsInstaller base, adding nothing
 * itself.
 */
#include "engine/scene/services/Installer.h"
#include "game/actors/registry/ActorPooling.h"

namespace fernwick {

class ActorPoolingInstaller final : public ComponentsInstaller<ActorPoolingInstaller, Binds<"pooling", ActorPooling>> {
};

}  // namespace fernwick
