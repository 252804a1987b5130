#pragma once

#include "game/publisher/providers/AdInfo.h"

namespace fernwick {

class OrswayManager;

/// Tells the attribution and analytics libraries of a paid impression, and keeps the stored counts that they want.
void HandOffAdRevenue(OrswayManager& kit, const AdInfo& ad);

}  // namespace fernwick
