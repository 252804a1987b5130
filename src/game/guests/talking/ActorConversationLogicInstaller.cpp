#include "game/guests/talking/ActorConversationLogicInstaller.h"

#include "game/guests/talking/ActorConversationLogic.h"

namespace fernwick {

void ActorConversationLogicInstaller::Describe(Schema<ActorConversationLogicInstaller>& schema) {
    schema.Required("conversationLogic", &ActorConversationLogicInstaller::_conversationLogic);
}

void ActorConversationLogicInstaller::InstallBindings(Container& services) { services.Bind(_conversationLogic); }

}  // namespace fernwick
