#include "game/core/records/RecordServiceInstaller.h"

namespace fernwick {

void RecordServiceInstaller::Describe(Schema<RecordServiceInstaller>& schema) {
    schema.Required("recordService", &RecordServiceInstaller::_recordService);
}

void RecordServiceInstaller::InstallBindings(Container& services) { services.Bind(_recordService); }

}  // namespace fernwick
