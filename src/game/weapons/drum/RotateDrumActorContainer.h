#pragma once

#include "game/core/Game.h"
#include "game/core/enums/TypeKeys.h"

namespace fernwick {

class Actor;
class DistanceCheckAgent;
class DistanceCheckArea;
class DistanceCheckSystem;
class RotateDrum;

/// The guests who stand on a drum: they turn with it, and once it turns faster than a walk would allow, down they
/// go, flung out from its middle with a spin. Not the player's doing.
class RotateDrumActorContainer final : public Component {
public:
    static void Describe(Schema<RotateDrumActorContainer>& schema);

    void OnUpdateDrumRotation(float velocity);
    void OnAgentEnterArea(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void OnAgentLeaveArea(DistanceCheckAgent& agent, DistanceCheckArea& area);

    bool IsRiding(const Actor& actor) const;
    int RiderCount() const { return static_cast<int>(agentActorsMap.size()); }

private:
    using Self = RotateDrumActorContainer;
    struct Rider {
        Ref<DistanceCheckAgent> agent;
        Ref<Actor> actor;
        bool wasKinematic = true;  ///< Its walking body's, as it came on: given back as it leaves or is flung.
    };
    struct IkParent {
        Ref<DistanceCheckAgent> agent;
        Ref<SceneObject> parent;
    };

    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LetOff(Rider& rider);

    Ref<SceneObject> _actorContainer;
    CheckAgentType _actorType;
    Ref<DistanceCheckArea> containerArea;
    float forceActorThreshold = 0.1f;  ///< Radians a second above which riders are flung.
    float forceActor = 100;            ///< Scales the fling and its spin.

    Ref<DistanceCheckSystem> _distanceCheckSystem;

    Ref<RotateDrum> rotateDrum;
    std::vector<Rider> agentActorsMap;
    std::vector<IkParent> _ikOriginalParents;
};

}  // namespace fernwick
