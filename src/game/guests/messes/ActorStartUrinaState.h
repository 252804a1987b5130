#pragma once

#include "game/core/enums/TypeKeys.h"
#include "game/guests/messes/ActorStainStateBase.h"

namespace fernwick {

class DynamicWaterFlow;
class PickupPooling;

/// Walks up to a free puddle spot and relieves itself into it with a visible, audible stream, while the puddle spreads
/// under a filling marker.
class ActorStartUrinaState final : public ActorStainStateBase {
public:
    static void Describe(Schema<ActorStartUrinaState>& schema);

    ActorStates StateID() const override { return ActorStates::StartUrina; }

    /// The stream of the current run, or null.
    Ref<DynamicWaterFlow> Stream() const { return _dynamicWaterFlow; }

private:
    void Inject(Container& services) override;
    void OnStartState() override {}
    Routine StepByStep() override;
    void OnEndState() override;
    void StartStream();

    Ref<SceneObject> _peeBodyPoint;  ///< Where the stream comes from.
    PickupTypes _pickupType;         ///< The pooled stream.

    Ref<DynamicWaterFlow> _dynamicWaterFlow;
    Ref<PickupPooling> _objectPooler;  ///< Optional; without it the guest goes without a stream.
};

}  // namespace fernwick
