#pragma once

namespace fernwick {

/// "1.2.3", as the build gives it.
const char* Version();

}  // namespace fernwick
