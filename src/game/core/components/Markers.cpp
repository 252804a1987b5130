/*
 * Registers the settings of two markers: one has none, the other has two flags that are kept for
 * whoever reads its getters.
 */
#include "game/core/components/Markers.h"

namespace fernwick {

void DebugPauseHandler::Describe(Schema<DebugPauseHandler>& schema) { schema.NoSettings(); }

void HierarchyUnpackMarker::Describe(Schema<HierarchyUnpackMarker>& schema) {
    schema.Field("keepWorldPosition", &HierarchyUnpackMarker::_keepWorldPosition)
        .Field("destroyMarkerAfterUnpack", &HierarchyUnpackMarker::_destroyMarkerAfterUnpack);
}

}  // namespace fernwick
