/*
 * Names one binding, `HintTargeter` under the key "hintTargeter", and leaves the rest to
 * `ComponentsInstaller`.
 */
#include "engine/scene/services/Installer.h"
#include "game/hud/hints/HintTargeter.h"

namespace fernwick {

class HintTargeterInstaller final
    : public ComponentsInstaller<HintTargeterInstaller, Binds<"hintTargeter", HintTargeter>> {};

}  // namespace fernwick
