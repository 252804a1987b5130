#pragma once

#include <optional>

#include "engine/render/material/RenderState.h"

namespace engine::gl {

/// Sets the fixed-function state, with calls for only those parts that differ from the last draw's.
class StateCache {
public:
    void Apply(const RenderState& state);
    /// A mirroring transform turns every triangle the other way.
    void SetMirrored(bool mirrored);

private:
    std::optional<RenderState> _state;
    std::optional<bool> _mirrored;
};

}  // namespace engine::gl
