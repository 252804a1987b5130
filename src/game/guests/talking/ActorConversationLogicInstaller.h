/*
 * Declares an installer that holds a reference to one ActorConversationLogic, describes itself to
 * a schema and overrides InstallBindings to reach the container.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"

namespace fernwick {

class ActorConversationLogic;

class ActorConversationLogicInstaller final : public Installer {
public:
    static void Describe(Schema<ActorConversationLogicInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<ActorConversationLogic> _conversationLogic;
};

}  // namespace fernwick
