#include "game/grab/hand/GrabHistoryInstaller.h"

namespace fernwick {

void GrabHistoryInstaller::Describe(Schema<GrabHistoryInstaller>& schema) {
    schema.Required("grabHistory", &GrabHistoryInstaller::_grabHistory);
}

}  // namespace fernwick
