/*
 * Declares an installer that binds a VoicelineManager into the services under the name "manager".
 */
#include "engine/scene/services/Installer.h"
#include "game/actors/voice/VoicelineManager.h"

namespace fernwick {

class VoicelineManagerInstaller final
    : public ComponentsInstaller<VoicelineManagerInstaller, Binds<"manager", VoicelineManager>> {};

}  // namespace fernwick
