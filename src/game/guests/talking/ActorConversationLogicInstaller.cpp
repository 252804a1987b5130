/*
 * Binds ActorConversationLogic under the key "conversationLogic", entirely through the arguments
 * given to the base template.
 */
#include "engine/scene/services/Installer.h"
#include "game/guests/talking/ActorConversationLogic.h"

namespace fernwick {

class ActorConversationLogicInstaller final
    : public ComponentsInstaller<ActorConversationLogicInstaller, Binds<"conversationLogic", ActorConversationLogic>> {
};

}  // namespace fernwick
