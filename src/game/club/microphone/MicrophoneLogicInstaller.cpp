#include "game/club/microphone/MicrophoneLogicInstaller.h"

#include "game/club/microphone/MicrophoneLogic.h"

namespace fernwick {

void MicrophoneLogicInstaller::Describe(Schema<MicrophoneLogicInstaller>& schema) {
    schema.Required("microphoneLogic", &MicrophoneLogicInstaller::_microphoneLogic);
}

void MicrophoneLogicInstaller::InstallBindings(Container& services) { services.Bind(_microphoneLogic); }

}  // namespace fernwick
