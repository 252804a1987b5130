#include "game/actors/voice/VoicelineManagerInstaller.h"

namespace fernwick {

void VoicelineManagerInstaller::Describe(Schema<VoicelineManagerInstaller>& schema) {
    schema.Required("manager", &VoicelineManagerInstaller::_manager);
}

}  // namespace fernwick
