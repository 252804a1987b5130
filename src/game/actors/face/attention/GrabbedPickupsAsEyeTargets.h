#pragma once

#include <map>

#include "game/actors/eyetargets/EyeTarget.h"
#include "game/grab/hand/HandType.h"

namespace fernwick {

class Actor;
class AttentionModule;
class GripBase;
class HandsGrabber;

/// Offers the actor's attention whatever the player holds, and turns the actor to it the moment it is grabbed.
class GrabbedPickupsAsEyeTargets final : public Component {
public:
    static void Describe(Schema<GrabbedPickupsAsEyeTargets>& schema);

private:
    void Inject(Container& services) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnEndGrab(GripBase& grip, HandType hand);
    void OnEndUngrab(GripBase& grip, HandType hand);
    void Refresh();

    Ref<AttentionModule> _attentionModule;
    Ref<HandsGrabber> _handsGrabber;
    Ref<Actor> _actorBase;

    std::map<HandType, Ref<EyeTarget>> _handTargets;
    Ref<EyeTarget> _selfEyeTarget;
};

}  // namespace fernwick
