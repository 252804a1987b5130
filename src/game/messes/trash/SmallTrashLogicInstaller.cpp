#include "game/messes/trash/SmallTrashLogicInstaller.h"

namespace fernwick {

void SmallTrashLogicInstaller::Describe(Schema<SmallTrashLogicInstaller>& schema) {
    schema.Required("smallTrashLogic", &SmallTrashLogicInstaller::_smallTrashLogic);
}

}  // namespace fernwick
