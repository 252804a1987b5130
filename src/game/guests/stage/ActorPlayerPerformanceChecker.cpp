/*
 * Describes the marker component to the schema as having no settings.
 */
#include "game/guests/stage/ActorPlayerPerformanceChecker.h"

namespace fernwick {

void ActorPlayerPerformanceChecker::Describe(Schema<ActorPlayerPerformanceChecker>& schema) { schema.NoSettings(); }

}  // namespace fernwick
