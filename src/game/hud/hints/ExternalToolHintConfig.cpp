/*
 * Ties the two hint distances to their names in the record, both required, on top of the base
 * Record's schema.
 */
#include "game/hud/hints/ExternalToolHintConfig.h"

namespace fernwick {

void ExternalToolHintConfig::Describe(Schema<ExternalToolHintConfig>& schema) {
    schema.Extends<Record>()
        .Required("HintDistance", &ExternalToolHintConfig::HintDistance)
        .Required("ApproachDistance", &ExternalToolHintConfig::ApproachDistance);
}

}  // namespace fernwick
