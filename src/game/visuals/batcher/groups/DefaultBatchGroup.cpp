/*
 * Narrows a managed group to one kind of element by a cast at run time, which types derived from
 * that kind pass too.
 */
#include "game/visuals/batcher/groups/DefaultBatchGroup.h"

#include "game/visuals/batcher/groups/DefaultBatchElement.h"

namespace fernwick {

void DefaultBatchGroup::Describe(Schema<DefaultBatchGroup>& schema) {
    schema.Extends<ManagedBatchGroup>().Field("enableLODs", &DefaultBatchGroup::_enableLODs);
}

bool DefaultBatchGroup::Takes(const ManagedBatchElement& element) const {
    return dynamic_cast<const DefaultBatchElement*>(&element) != nullptr;
}

}  // namespace fernwick
