#include "game/hud/hints/HintTargeterInstaller.h"

#include "game/hud/hints/HintTargeter.h"

namespace fernwick {

void HintTargeterInstaller::Describe(Schema<HintTargeterInstaller>& schema) {
    schema.Required("hintTargeter", &HintTargeterInstaller::_hintTargeter);
}

void HintTargeterInstaller::InstallBindings(Container& services) { services.Bind(_hintTargeter); }

}  // namespace fernwick
