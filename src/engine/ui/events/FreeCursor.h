#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// Marks a dialog that needs a mouse cursor: while it is enabled, and not hidden by a `CanvasGroup` at or above it.
class FreeCursor final : public Component {
public:
    static void Describe(Schema<FreeCursor>& schema);

    /// For whoever would otherwise capture the cursor.
    static bool IsWanted();

private:
    void OnEnable() override;
    void OnDisable() override;
    bool IsReachable() const;
};

}  // namespace engine
