#pragma once

#include "engine/scene/Component.h"

namespace engine {

class Canvas;

/// A component that its canvas lays out or draws. It must tell the canvas whenever a setting changes.
class UiElement : public Component {
public:
    void OnSettingAnimated() override { MarkLookChanged(); }

protected:
    void OnEnable() override { MarkLayoutChanged(); }
    void OnDisable() override { MarkLayoutChanged(); }

    /// Sizes its own rectangle or places its children's. Children are arranged before their parents.
    virtual void Arrange() {}

    void MarkLookChanged() const;
    void MarkLayoutChanged() const;

    template <class T>
    void ChangeLook(T& setting, const T& value) {
        if (setting == value) return;
        setting = value;
        MarkLookChanged();
    }

private:
    friend class CanvasTree;

    Ref<Canvas> _canvas;  ///< Empty until a canvas has found it; finding it counts as a change.
};

}  // namespace engine
