#pragma once

#include <set>

#include "game/painting/progress/IPaintableContainer.h"
#include "game/painting/progress/PaintableProgressDetector.h"

namespace fernwick {

/// Groups the paintables and detectors of one object. Tools look for it beside the collider that they hit.
class PaintableContainer final : public Component, public IPaintableContainer {
public:
    static void Describe(Schema<PaintableContainer>& schema);

    std::span<const Ref<BasePaintable>> Paintables() const override { return _paintables; }
    std::span<const Ref<PaintableProgressDetector>> ProgressDetectors() const { return _progressDetectors; }
    /// True when all its detectors are, and so also when it has none.
    bool IsPainted() const override;
    bool IsDirty() const override { return _isDirty; }
    void SetDirty(bool dirty) override { _isDirty = dirty; }

    /// The sum over the paintables of that category, between `StartPaintProgress` and `EndPaintProgress`; else 0.
    float GetPaintableProgress(PaintableCategory category) const override;
    void StartPaintProgress(PaintableCategory category) { _startedCategories.insert(category); }
    void EndPaintProgress(PaintableCategory category) { _startedCategories.erase(category); }
    /// The mean over its detectors; not a number if it has none.
    float GetAvargePaintablesProgress() const;

    void FullPaint();

    /// Raised for every report of completion that finds all detectors painted, so possibly more than once.
    Event<> OnPainted;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDetectorCompleted();

    std::vector<Ref<BasePaintable>> _paintables;  ///< Left empty, all trackable ones on and below its object.

    std::vector<Ref<PaintableProgressDetector>> _progressDetectors;
    std::set<PaintableCategory> _startedCategories;
    bool _isDirty = false;
};

}  // namespace fernwick
