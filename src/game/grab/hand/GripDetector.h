#pragma once

#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/hand/IGripHoverProvider.h"

namespace fernwick {

/// Finds the nearest grip within a small sphere at the hand.
class GripDetector final : public Component, public IGripHoverProvider {
public:
    static void Describe(Schema<GripDetector>& schema);

    HandType GetHandType() const override { return _handType; }
    /// The held grip, while there is one.
    Ref<GripBase> GripHover() const override {
        return _handsGrabber->IsGrabbed() ? _handsGrabber->GrabbedGrip() : _gripHover;
    }
    bool IsHover() const override { return _gripHover != nullptr; }
    LayerMask GripLayerMask() const { return _gripLayerMask; }

private:
    void Inject(Container& services) override { services.Fill(_handsGrabber); }
    void Update() override;
    bool IsCandidate(const GripBase& grip) const;
    float Measure(const GripBase& grip) const;

    LayerMask _gripLayerMask;
    HandType _handType = HandType::Right;
    Ref<SceneObject> _detectorPivot;
    float _radius = 0.1f;  ///< Metres.

    Ref<HandsGrabber> _handsGrabber;
    Ref<GripBase> _gripHover;
};

}  // namespace fernwick
