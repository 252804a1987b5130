/*
 * Describes a component that has no settings of its own.
 */
#include "engine/ui/RectMask.h"

namespace engine {

void RectMask::Describe(Schema<RectMask>& schema) { schema.NoSettings(); }

}  // namespace engine
