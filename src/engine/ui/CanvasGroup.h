#pragma once

#include "engine/ui/UiElement.h"

namespace engine {

/// Fades everything at and below its object together, and can take it out of the pointers' reach.
class CanvasGroup final : public UiElement {
public:
    static void Describe(Schema<CanvasGroup>& schema);

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { ChangeLook(_alpha, alpha); }
    bool IsInteractable() const { return _interactable; }
    void SetInteractable(bool interactable) { ChangeLook(_interactable, interactable); }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { ChangeLook(_blocksRaycasts, blocks); }

    /// Sets all three at once.
    void SetVisible(bool visible);

private:
    float _alpha = 1.0f;
    bool _interactable = true;    ///< Otherwise it still stops pointers, but no handler hears of them.
    bool _blocksRaycasts = true;  ///< Otherwise pointers pass through.
};

}  // namespace engine
