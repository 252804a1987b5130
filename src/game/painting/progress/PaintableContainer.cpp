/*
 * Gathers the progress detectors and trackable paintables of one object and answers for them as a
 * whole. `Awake` collects the detectors before `OnEnable` subscribes to them; each completion
 * report rechecks the whole set. Progress by category is read from the paintables instead, and
 * only while that category is started.
 */
#include "game/painting/progress/PaintableContainer.h"

namespace fernwick {

void PaintableContainer::Describe(Schema<PaintableContainer>& schema) {
    schema.Field("paintables", &PaintableContainer::_paintables);
}

void PaintableContainer::Awake() {
    _progressDetectors = GetComponentsInChildren<PaintableProgressDetector>();
    // A list that was filled in beforehand is taken as it stands, without the filter below, so
    // `GetPaintableProgress` has to test the cast again.
    if (!_paintables.empty()) return;
    for (const Ref<BasePaintable>& paintable : GetComponentsInChildren<BasePaintable>()) {
        if (paintable.As<ITrackablePaintable>()) _paintables.push_back(paintable);
    }
}

void PaintableContainer::OnEnable() {
    for (const Ref<PaintableProgressDetector>& detector : _progressDetectors) {
        if (detector) {
            ListenWhileEnabled(detector, &PaintableProgressDetector::PaintingCompleted,
                               &PaintableContainer::OnDetectorCompleted);
        }
    }
}

void PaintableContainer::OnDetectorCompleted() {
    // A detector marks itself painted before it reports, so the last one to finish already counts
    // here.
    if (IsPainted()) OnPainted();
}

bool PaintableContainer::IsPainted() const {
    return std::ranges::all_of(_progressDetectors, [](const auto& detector) { return detector->IsPainted(); });
}

float PaintableContainer::GetPaintableProgress(PaintableCategory category) const {
    if (!_startedCategories.contains(category)) return 0;
    float sum = 0;
    for (const Ref<BasePaintable>& paintable : _paintables) {
        const Ref<ITrackablePaintable> tracked = paintable.As<ITrackablePaintable>();
        // A negative progress is left out rather than subtracted: 0.5, -1 and 0.25 add up to 0.75.
        if (tracked && tracked->Category() == category && tracked->Progress() >= 0) sum += tracked->Progress();
    }
    return sum;
}

float PaintableContainer::GetAvargePaintablesProgress() const {
    float sum = 0;
    for (const Ref<PaintableProgressDetector>& detector : _progressDetectors) sum += detector->Progress();
    return sum / static_cast<float>(_progressDetectors.size());
}

void PaintableContainer::FullPaint() {
    for (const Ref<PaintableProgressDetector>& detector : _progressDetectors) detector->PaintAll();
}

}  // namespace fernwick
