#pragma once

#include "engine/base/Geometry.h"
#include "game/grab/hand/HandsGrabber.h"

namespace fernwick {

class DynamicActivationZoneLogic;

/// Finds the pickup that a hand points at from afar, and on request pulls it through the air to be grabbed.
class HandAttractor final : public Component {
public:
    static void Describe(Schema<HandAttractor>& schema);

    Ref<Pickup> PickupHover() const { return _pickupHover; }
    bool IsHover() const { return _pickupHover != nullptr; }
    LayerMask GripLayerMask() const { return _gripLayerMask; }

    /// Pulls the hovered pickup, if the hand is free.
    void OnGrabRight();

private:
    void Inject(Container& services) override;
    void Update() override;
    Ray ScanRay() const { return {_raycastPoint->Position(), _raycastPoint->Forward()}; }
    Ref<Pickup> FullScan() const;
    Ref<Pickup> CheaperScan() const;
    Ref<Pickup> CandidateAt(const RaycastHit& hit) const;
    Routine FlightRoutine(Ref<Pickup> pickup, Ref<GripBase> grip);

    Ref<SceneObject> _hand;
    Ref<SceneObject> _raycastPoint;
    HandType _handType = HandType::Right;
    Ref<HandAttractor> _otherAttractor;
    LayerMask _gripLayerMask;
    LayerMask _gripBlockLayerMask;    ///< What blocks the line of sight.
    float _transitionSpeed = 2;       ///< Metres per second.
    float _sphereCastRadius = 0.25f;  ///< Metres.
    float _sphereCastDistance = 5;    ///< Metres.
    bool _isCheaperRaycast = false;   ///< Takes the first pickup that is hit, and asks nothing of it.
    Asset<Sound> _attractionSound;

    Ref<HandsGrabber> _handsGrabber;
    Ref<IAudioService> _audioManager;
    Ref<DynamicActivationZoneLogic> _activationZoneLogic;

    Ref<Pickup> _pickupHover;
    RoutineHandle _flight;
};

}  // namespace fernwick
