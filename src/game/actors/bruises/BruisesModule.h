#pragma once

#include "game/actors/bruises/BruisesData.h"
#include "game/actors/framework/ActorModule.h"
#include "game/player/damage/HitParam.h"

namespace fernwick {

class ActorPainter;
class ActorPaintableContainerModule;
class BodyReferencesModule;
class IActorPaintableContainer;

/// Paints a bruise where a guest is hit: a few dark spots around the point, one a frame, into the paint of the
/// guest's own body.
class BruisesModule final : public ActorModule {
public:
    static void Describe(Schema<BruisesModule>& schema);

    void InitializeModule() override {}
    void CreateBruise(IActorPaintableContainer& paintableContainer, Vec3 position);
    /// Each channel anywhere between the two colours', whichever is the larger.
    static Color RandomColor(Color color0, Color color1);
    static Vec3 RandomOffset(float offset);

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnHit(const HitParam& hit);
    Routine BruiseRoutine(Ref<IActorPaintableContainer> container, Vec3 position);

    Ref<ActorPainter> _bruisesBrush;
    Asset<BruisesData> _bruisesData;

    Ref<BodyReferencesModule> _bodyReferences;
    Ref<ActorPaintableContainerModule> _paintableContainer;
};

}  // namespace fernwick
