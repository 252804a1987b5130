#pragma once

#include <optional>

#include "engine/base/Color.h"
#include "game/core/Game.h"
#include "game/grab/hints/IHintableTarget.h"

namespace fernwick {

/// Who asks for a marker: a nearby mess or fixture, the running task, or somebody with a quest. Each has its own pool.
enum class HintType { Auto, Task, Quest };

/// The look of the markers of one type.
struct HintPalette {
    static void Describe(Schema<HintPalette>& schema);

    HintType hintType = HintType::Auto;
    Color hintColor;                       ///< Of the ring while it fills.
    Color hintCompleteColor;               ///< Of the ring and the arrow before and after that.
    std::string progressInfoText;          ///< While the ring fills.
    std::string completeProgressInfoText;  ///< Before and after that.
};

/// What a marker is asked to point at.
struct HintSpawnData {
    Ref<IHintableTarget> hintableTarget;            ///< The hint's identity.
    Ref<SceneObject> hintConnectPoint;              ///< Stands in for the target's own object; optional.
    Vec3 spawnOffset;                               ///< Metres, along the world's axes.
    std::optional<float> approachDistanceOverride;  ///< Metres.

    /// A request for a marker at the target's own offset.
    static HintSpawnData For(IHintableTarget& target) { return {target, nullptr, target.HintOffset(), std::nullopt}; }

    SceneObject& Anchor() const { return hintConnectPoint ? *hintConnectPoint : hintableTarget->Transform(); }
};

}  // namespace fernwick
