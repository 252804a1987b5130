/*
 * Binds one scene component under both its own type and the interface, so that either request
 * reaches the same service.
 */
#include "game/core/sound/AudioManagerInstaller.h"

#include "game/core/sound/MiddlewareAudioService.h"

namespace fernwick {

void AudioManagerInstaller::Describe(Schema<AudioManagerInstaller>& schema) { schema.NoSettings(); }

void AudioManagerInstaller::InstallBindings(Container& services) {
    services.BindFromScene<MiddlewareAudioService>().As<MiddlewareAudioService>().As<IAudioService>();
}

}  // namespace fernwick
