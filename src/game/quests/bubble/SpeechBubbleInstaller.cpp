#include "game/quests/bubble/SpeechBubbleInstaller.h"

#include "game/quests/bubble/SpeechBubbleService.h"

namespace fernwick {

void SpeechBubbleInstaller::Describe(Schema<SpeechBubbleInstaller>& schema) {
    schema.Required("speechBubbleService", &SpeechBubbleInstaller::_speechBubbleService);
}

void SpeechBubbleInstaller::InstallBindings(Container& services) { services.Bind(_speechBubbleService); }

}  // namespace fernwick
