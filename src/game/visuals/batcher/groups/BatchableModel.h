#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// Gives a `DefaultBatchElement` to every part of its model that is drawn with one of the materials listed in
/// config/batched_materials, so that a prefab need not know what its model is made of. It leaves alone the parts that
/// are switched off as it wakes, those with an element of their own, and all but the finest level of detail.
class BatchableModel final : public Component {
public:
    static void Describe(Schema<BatchableModel>& schema);

private:
    void Awake() override;
};

}  // namespace fernwick
