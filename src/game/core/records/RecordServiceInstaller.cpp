/*
 * Pairs the name "recordService" with `RecordService` and leaves the rest to
 * `ComponentsInstaller`.
 */
#include "engine/scene/services/Installer.h"
#include "game/core/records/RecordService.h"

namespace fernwick {

class RecordServiceInstaller final
    : public ComponentsInstaller<RecordServiceInstaller, Binds<"recordService", RecordService>> {};

}  // namespace fernwick
