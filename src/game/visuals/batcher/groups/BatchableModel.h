#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// Gives a `DefaultBatchElement` to every part of its model that is drawn with one of the materials listed in
/// config/batched_materials, so that a prefab need not know what its model is made of. It leaves alone the parts that
/// are switched off as it wakes, those with an element of their own, all but the finest level of detail, and whatever
/// lies at or below the objects that it is told to leave out.
class BatchableModel final : public Component {
public:
    static void Describe(Schema<BatchableModel>& schema);

private:
    void Awake() override;
    bool IsLeftOut(const SceneObject& part) const;

    /// Parts that move again within a few seconds of every stop, such as a hand that walks a coin over its knuckles:
    /// merged at each pause and taken out again at the next move, they would have their whole group's mesh made anew
    /// every few seconds.
    std::vector<Ref<SceneObject>> leaveOut;
};

}  // namespace fernwick
