#pragma once

#include "game/painting/surfaces/InstancedWorldspacePaintable.h"

namespace engine {
class Text;
}  // namespace engine

namespace fernwick {

/// Decides when the `InstancedWorldspacePaintable` beside it counts as done.
class PaintableProgressDetector final : public Component, public IActivationHandler, public IUpdateHandleActivity {
public:
    static void Describe(Schema<PaintableProgressDetector>& schema);

    float Progress() const { return _progress; }
    bool IsPainted() const { return _isPainted; }
    bool IsActive() const override { return _paintable && _paintable->IsActive(); }

    /// Reports completion. Unless the paintable is cleared too, the next measurement takes it back.
    void PaintAll();
    void ResetProgress();

    void OnActivateObject() override;
    void OnDeactivateObject() override;

    /// May come more than once for one cleaning, and always does with `clearOnComplete`.
    Event<PaintableProgressDetector&> PaintingCompleted;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override { OnActivateObject(); }

    void UpdateStep(float);
    void OnEvictedFilled(InstancedWorldspacePaintable& paintable, bool painted);
    void Complete(bool snap);
    void SnapAndFreeLayer();

    float _progressThreshold = 0;      ///< In 0..1.
    bool _invertCheck = false;         ///< Progress rises as the similarity falls.
    bool _paintAllOnComplete = false;  ///< Then snap the paintable and free its layer.
    bool _clearOnComplete = false;     ///< The same, and clear it.
    Ref<Text> _progresTMP;             ///< Shows the progress, for tuning.

    Ref<InstancedPainterTextureManager> _textures;
    Ref<PersistentUpdateService> _updates;

    Ref<InstancedWorldspacePaintable> _paintable;
    UpdateHandle _updateHandle{this};
    float _progress = 0;
    bool _isPainted = false;
};

}  // namespace fernwick
