#pragma once

#include "engine/base/Color.h"
#include "engine/render/renderers/Renderer.h"
#include "game/core/Game.h"

namespace fernwick {

/// A cover in front of the camera that stays as it is left.
class BlackScreen final : public Component {
public:
    static void Describe(Schema<BlackScreen>& schema);

    void UpdateMaterial(float visibility);
    /// 0 is clear, 1 all black.
    float Visibility() const { return _visibility; }
    /// For the caller to run.
    Routine Fading(float target, float duration);

private:
    void Awake() override;

    Ref<Renderer> _renderer;  ///< That of its own object, unless given.
    Color _color{0, 0, 0, 1};

    float _visibility = 0;
};

}  // namespace fernwick
