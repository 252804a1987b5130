#pragma once

#include "game/publisher/providers/OrswayProviders.h"

namespace fernwick {

/// Providers that need no network and send nothing anywhere.
OrswayProviders MakeLocalProviders();

}  // namespace fernwick
