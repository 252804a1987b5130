/*
 * Binds a MicrophoneLogic under the name "microphoneLogic" by way of the ComponentsInstaller
 * template.
 */
#include "engine/scene/services/Installer.h"
#include "game/club/microphone/MicrophoneLogic.h"

namespace fernwick {

class MicrophoneLogicInstaller final
    : public ComponentsInstaller<MicrophoneLogicInstaller, Binds<"microphoneLogic", MicrophoneLogic>> {};

}  // namespace fernwick
