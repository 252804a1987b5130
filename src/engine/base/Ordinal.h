#pragma once

#include "engine/base/Object.h"

namespace engine {

/// Counts from 1 again with each engine, so that a world made in the same way numbers its objects in the same way
/// whatever was made before it in the process. Not unique, unlike the instance id: only for what must repeat, such as
/// a draw seeded by the object.
int32_t Ordinal(const Object& object);
/// Starts the count again from the next object made.
void StartOrdinals();

}  // namespace engine
