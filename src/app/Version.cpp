/*
 * Hands out the version text that the build defines as a macro.
 */
#include "app/Version.h"

namespace fernwick {

const char* Version() { return FERNWICK_VERSION; }

}  // namespace fernwick
