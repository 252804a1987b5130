#pragma once

#include "engine/render/renderers/Renderer.h"
#include "game/core/Game.h"
#include "game/spatial/activity/IActivationHandler.h"

namespace fernwick {

/// Shows one set of renderers' objects while its object is awake, and another while it sleeps.
class ObjectActivityLODs final : public Component, public IActivationHandler {
public:
    static void Describe(Schema<ObjectActivityLODs>& schema);

    const std::vector<Ref<Renderer>>& RenderersOnActive() const { return _renderersOnActive; }
    const std::vector<Ref<Renderer>>& RenderersOnInactive() const { return _renderersOnInactive; }

    void OnActivateObject() override { Show(true); }
    void OnDeactivateObject() override { Show(false); }

private:
    void Start() override { Show(true); }
    void Show(bool awake);

    std::vector<Ref<Renderer>> _renderersOnActive;
    std::vector<Ref<Renderer>> _renderersOnInactive;
};

}  // namespace fernwick
