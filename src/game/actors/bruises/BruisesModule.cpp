/*
 * Turns blows on the head and body regions into spots of paint. A hit passes through a filter to
 * CreateBruise, which other code may also call directly, and that starts a routine that draws the
 * spots over several frames. Each call has its own routine, so bruises can overlap in time while
 * sharing one brush.
 */
#include "game/actors/bruises/BruisesModule.h"

#include "engine/base/Random.h"
#include "game/actors/paint/ActorPaintableContainerModule.h"
#include "game/actors/paint/ActorPainter.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/references/RagdollHitReciever.h"

namespace fernwick {

void BruisesModule::Describe(Schema<BruisesModule>& schema) {
    schema.Extends<ActorModule>()
        .Required("bruisesBrush", &BruisesModule::_bruisesBrush)
        .Required("bruisesData", &BruisesModule::_bruisesData);
}

void BruisesModule::Inject(Container& services) {
    services.Fill(_paintableContainer);
    // A body without regions that feel blows is bruised only when asked.
    _bodyReferences = services.TryResolve<BodyReferencesModule>();
}

void BruisesModule::OnEnable() {
    if (!_bodyReferences) return;
    for (const Ref<RagdollHitReciever>& region :
         {_bodyReferences->HeadHitReciever(), _bodyReferences->BodyHitReciever()}) {
        if (region) ListenWhileEnabled(region, &RagdollHitReciever::OnHit, &BruisesModule::OnHit);
    }
}

void BruisesModule::OnHit(const HitParam& hit) {
    // A flame or a beam chars rather than bruises; each also touches the body in every frame that it plays on it, and
    // a bruise for each would paint the body over and over.
    if (hit.impactType == ImpactType::Fire || hit.isBeam) return;
    if (_paintableContainer) CreateBruise(*_paintableContainer, hit.point);
}

void BruisesModule::CreateBruise(IActorPaintableContainer& paintableContainer, Vec3 position) {
    // The reference is wrapped in a Ref because the routine outlives this call and has to test
    // between frames whether the container is still there.
    StartRoutine(BruiseRoutine(Ref(paintableContainer), position));
}

Routine BruisesModule::BruiseRoutine(Ref<IActorPaintableContainer> container, Vec3 position) {
    const BruisesData& data = *_bruisesData;
    const int count = Random::Range(data.Count().x, data.Count().y);
    // The container is tested again before each spot, and a count of zero or less paints nothing.
    for (int spot = 0; spot < count && container; ++spot) {
        const Vec3 offset = RandomOffset(data.MaxOffset());
        const float size = Random::Range(data.Size().x, data.Size().y);
        const std::span<const Color> colors = data.Colors();
        const Color color0 = Random::Pick(colors);
        const Color color1 = Random::Pick(colors);
        Color color = RandomColor(color0, color1);
        color.g = 1;
        // The brush is shared by all running routines, so its colour is set right before the draw,
        // with no wait between them; otherwise another bruise could change it.
        _bruisesBrush->SetColor(color);
        _bruisesBrush->Draw(*container, position + offset, size);
        co_await NextFrame();
    }
}

Color BruisesModule::RandomColor(Color color0, Color color1) {
    // Sorting the ends lets the colours come in either order: reds of 0.6 and 0.2 give a range of
    // 0.2 to 0.6.
    const auto between = [](float a, float b) { return Random::Range(Min(a, b), Max(a, b)); };
    return {between(color0.r, color1.r), between(color0.g, color1.g), between(color0.b, color1.b),
            between(color0.a, color1.a)};
}

// The axes are drawn separately, so spots fill a cube, not a ball: with 0.1 a corner lies about
// 0.17 away.
Vec3 BruisesModule::RandomOffset(float offset) {
    const float x = Random::Range(-offset, offset);
    const float y = Random::Range(-offset, offset);
    const float z = Random::Range(-offset, offset);
    return {x, y, z};
}

}  // namespace fernwick
