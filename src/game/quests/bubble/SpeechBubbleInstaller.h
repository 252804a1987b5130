/*
 * Declares an installer that describes itself to a schema, refers to the speech bubble service and
 * overrides InstallBindings.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"

namespace fernwick {

class SpeechBubbleService;

class SpeechBubbleInstaller final : public Installer {
public:
    static void Describe(Schema<SpeechBubbleInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<SpeechBubbleService> _speechBubbleService;
};

}  // namespace fernwick
