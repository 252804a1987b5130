/*
 * Binds the speech bubble service into the container under the field name "speechBubbleService".
 */
#include "engine/scene/services/Installer.h"
#include "game/quests/bubble/SpeechBubbleService.h"

namespace fernwick {

class SpeechBubbleInstaller final
    : public ComponentsInstaller<SpeechBubbleInstaller, Binds<"speechBubbleService", SpeechBubbleService>> {};

}  // namespace fernwick
