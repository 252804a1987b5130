/*
 * Plays particle effects in a running scene and checks what shows from outside: particle counts,
 * world bounds, stop and collision events, and drawn pixels. A test spawns an effect from JSON,
 * starts it with Play, Emit or playOnAwake, advances frames and then reads the results, so the
 * order of these calls matters. Expected values follow from simple arithmetic on rate, lifetime,
 * speed and box sizes, with some slack for stepping.
 */
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/Prefab.h"
#include "support/render/PictureTest.h"

namespace engine {
namespace {

using test::Shows;

struct ParticleSystemTest : test::PictureTest {
    // The doubled braces are literal ones for fmt. `settings` lands inside the component's object,
    // while `more` lands after "components" has closed, so it adds siblings such as "children" or
    // "position" and has to begin with a comma.
    static Ref<ParticleSystem> Effect(std::string_view settings, std::string_view more = "") {
        return Spawn(fmt::format(R"({{"components": {{"ParticleSystem": {{{}}}}}{}}})", settings, more))
            .GetComponent<ParticleSystem>();
    }
};

// The tail holds about 30 particles at 30 a second, so each lives about a second. Half a second
// after Stop the parent's 0.2 s particles are gone but the tail's are not, so no stop is reported
// yet; at 1.1 s both are empty and it is.
TEST_F(ParticleSystemTest, StopsOnceWhenItsChildrenHavePlayedOutToo) {
    const auto effect =
        Effect(R"("loop": true, "rate": 30, "lifetime": 0.2, "playOnAwake": true, "stopAction": "Deactivate")",
               R"(, "children": {"Tail": {"components": {"ParticleSystem": {"loop": true, "rate": 30}}}})");
    const auto tail = effect->Owner().Find("Tail")->GetComponent<ParticleSystem>();
    int stops = 0;
    effect->OnStopped.Add([&] { ++stops; });

    for (int round = 1; round <= 2; ++round) {
        // No Play is called here: in the second round, activating the object again is what
        // restarts the effect, through playOnAwake.
        effect->Owner().SetActive(true);
        RunSeconds(2);
        EXPECT_NEAR(tail->ParticleCount(), 30, 1);
        effect->Stop();
        EXPECT_FALSE(tail->IsEmitting());
        RunSeconds(0.5f);
        EXPECT_EQ(effect->ParticleCount(), 0);
        // The parent is already empty here, so a count raised now would mean that it had not
        // waited for its child.
        EXPECT_EQ(stops, round - 1);
        RunSeconds(0.6f);
        EXPECT_EQ(stops, round);
        EXPECT_FALSE(effect->Owner().IsActive());
    }
}

// The object moves after Play but before the frame runs, and the burst must appear at the new
// place.
TEST_F(ParticleSystemTest, ABurstAppearsWhereTheEffectIsAtTheEndOfTheFrameAndCanBeReplayed) {
    const auto effect = Effect(R"("bursts": [{"count": 3}], "speed": 0, "lifetime": 5)");
    effect->Play();
    effect->Owner().SetPosition({4, 0, 0});
    RunFrames();
    EXPECT_EQ(effect->WorldBounds().center, Vec3(4, 0, 0));
    effect->Play();
    RunFrames();
    // Playing again does not clear what is alive: the first 3 particles last 5 s, so the second
    // burst makes 6.
    EXPECT_EQ(effect->ParticleCount(), 6);

    effect->Owner().SetActive(false);
    // A Play on an inactive object must not be remembered and carried out once the object is
    // active again.
    effect->Play();
    effect->Owner().SetActive(true);
    RunFrames();
    EXPECT_FALSE(effect->IsAlive());
}

// The unit box centred at y = -1.5 has its top at -1. A fall of 1 m from rest takes about 0.45 s,
// so both particles land within the 0.6 s that are run.
TEST_F(ParticleSystemTest, CollisionsReportPointAndNormalAndMayDestroyTheEffect) {
    SceneObject& floor = Spawn(R"({"position": [0, -1.5, 0], "components": {"BoxCollider": {}}})");
    const auto effect = Effect(R"("speed": 0, "gravity": 1, "collidesWith": "Everything", "dieOnImpact": true)");
    std::vector<ParticleCollision> hits;
    effect->OnCollision.Add([&](const ParticleCollision& hit) {
        hits.push_back(hit);
        // The first call already destroys the owner, yet the second particle's hit must still be
        // reported, so this runs twice. The Ref tests false only afterwards.
        effect->Owner().SetActive(false);
        effect->Owner().Destroy();
    });
    effect->Emit(2);
    RunSeconds(0.6f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_LT(Distance(hits[0].point, {0, -1, 0}), 0.01f);
    EXPECT_GT(hits[0].normal.y, 0.99f);
    EXPECT_EQ(&hits[0].collider->Owner(), &floor);
    EXPECT_FALSE(effect);
}

TEST_F(ParticleSystemTest, AJetsOneRayFindsTheWallThatItsParticlesMeetAsFarAsTheRayReaches) {
    // A wall whose face is three metres ahead of the jet.
    Spawn(R"({"position": [0, 0, 3.5], "components": {"BoxCollider": {}}})");
    // The face is at z = 3: a ray of 4 m finds it, one of 2.5 m ends short of it. Without an
    // obstacle the oldest particles get to about 6 * 1.5 = 9 m, well past the 6 tested for below.
    for (const float reach : {4.0f, 2.5f}) {
        SCOPED_TRACE(reach);
        const auto jet = Effect(fmt::format(R"("loop": true, "rate": 30, "angle": 0, "speed": 6, "lifetime": 2,
            "collidesWith": "Everything", "collisionRay": {}, "collisionRadius": 1, "playOnAwake": true)",
                                            reach));
        RunSeconds(1.5f);
        EXPECT_GT(jet->ParticleCount(), 40);
        const float farthest = jet->WorldBounds().Max().z;
        if (reach > 3) {
            EXPECT_LT(farthest, 3.2f);
        } else {
            EXPECT_GT(farthest, 6);
        }
        // Removed so that the next round starts with no other jet in the scene.
        jet->Owner().Destroy();
    }
}

// A jet's embers look along its own ray in the same frame and take its answer; any other ray is looked along anew.
TEST_F(ParticleSystemTest, EffectsThatLookAlongOneRayInAFrameMeetWhatItMeetsAndNoOther) {
    Spawn(R"({"position": [0, 0, 3.5], "components": {"BoxCollider": {}}})");
    // `settings` ends at the "collisionRay" key, so that parent and child share everything except
    // the length appended to it.
    const auto jet = [](float x, float reach, float embersReach) {
        const std::string settings = R"("loop": true, "rate": 30, "angle": 0, "speed": 6, "lifetime": 2,
            "collidesWith": "Everything", "collisionRadius": 1, "playOnAwake": true, "collisionRay": )";
        return Effect(settings + std::to_string(reach),
                      fmt::format(R"(, "position": [{}, 0, 0], "children": {{"Embers": {{"components": {{
                          "ParticleSystem": {{{}{}}}}}}}}})",
                                  x, settings, embersReach));
    };
    // Made, and so stepped, in this order: each ray but the first follows one as long.
    const auto before = jet(0, 4, 4);      // both meet the wall
    // The wall spans x from -0.5 to 0.5, so a ray at 0.75 misses it. Yet 0.75 lies within the
    // collision radius of 1 around the first ray's hit, so reusing that answer would wrongly stop
    // this jet.
    const auto beside = jet(0.75f, 4, 4);  // beside the wall, and within the first one's disc
    // Same origin and direction as its parent's ray, but 2.5 m long: taking over the parent's hit
    // at 3 m would stop embers that should fly on.
    const auto shorter = jet(0, 4, 2.5f);  // the embers' ray ends before it
    RunSeconds(1.5f);
    const auto farthest = [](const Ref<ParticleSystem>& effect, std::string_view child = "") {
        const Ref<ParticleSystem> system =
            child.empty() ? effect : effect->Owner().Find(child)->GetComponent<ParticleSystem>();
        // Guards the bounds below: a system with few or no particles could pass the "< 3.2" checks
        // without having met anything.
        EXPECT_GT(system->ParticleCount(), 40);
        return system->WorldBounds().Max().z;
    };
    EXPECT_LT(farthest(before), 3.2f);
    EXPECT_LT(farthest(before, "Embers"), 3.2f);
    EXPECT_LT(farthest(shorter), 3.2f);
    EXPECT_GT(farthest(shorter, "Embers"), 6);
    EXPECT_GT(farthest(beside), 6);
    EXPECT_GT(farthest(beside, "Embers"), 6);
}

// The effect stays at the origin while the crate spans x from 4 to 6, so the bounds show whose
// surface was used. One particle on a face is enough to reach that side exactly, and 100 over six
// faces leave a given one bare with a chance of about (5/6)^100. Zero size and speed keep the
// bounds from growing beyond the surface.
TEST_F(ParticleSystemTest, EmitsFromAnotherObjectsSurface) {
    SceneObject& crate =
        Spawn(R"({"position": [5, 0, 0], "scale": 2, "components": {"MeshRenderer": {"mesh": "primitives#cube"}}})");
    const auto effect = Effect(R"("speed": 0, "size": 0)");
    effect->SetShapeRenderer(crate.GetComponent<MeshRenderer>());
    effect->Emit(100);
    RunFrames();
    EXPECT_LT(Distance(effect->WorldBounds().Min(), {4, -1, -1}) + Distance(effect->WorldBounds().Max(), {6, 1, 1}),
              1e-3f);
}

TEST_F(ParticleSystemTest, ShapesAndBlendsShareOneDraw) {
    Rendering::Screenshot();
    // Taken from a picture without effects, so that the three together may add just one draw.
    const int emptyDraws = Rendering::Stats().draws;
    Effect(R"("speed": 0, "size": 3, "color": "#ff0000", "sprite": "Ring")")->Emit(1);
    Effect(R"("speed": 0, "size": 1, "color": "#0000ff", "sprite": "Square")", R"(, "position": [0, 0, 1])")->Emit(1);
    Effect(R"("speed": 0, "size": 2, "color": "#00ff00", "additive": 1)", R"(, "position": [0, 0, -1])")->Emit(1);
    RunFrames();

    const Bitmap picture = Rendering::Screenshot();
    EXPECT_EQ(Rendering::Stats().draws, emptyDraws + 1);
    // Blue and additive green overlap in the ring's hole and give cyan. At 0.7 the square, 0.5 to
    // each side, has ended; at 1.34 the green, reaching 1, has too, leaving the ring. The last
    // point is 1.98 from the centre, outside the ring's radius of 1.5.
    EXPECT_TRUE(Shows(At(picture, {0, 0, 0}), Color::Cyan));
    EXPECT_TRUE(Shows(At(picture, {0.7f, 0, 0}), Color::Green));
    EXPECT_TRUE(Shows(At(picture, {1.34f, 0, 0}), Color::Red));
    EXPECT_TRUE(Shows(At(picture, {1.4f, 1.4f, 0}), Color::Black));
}

TEST_F(ParticleSystemTest, OutOfSightItStepsAFewFramesAtOnceAndEndsWithinThem) {
    // The same effect in view and beside the picture, where nobody sees it.
    const std::string_view settings = R"("bursts": [{"count": 5}], "speed": 1, "direction": [1, 0, 0], "lifetime": 1)";
    const auto seen = Effect(settings);
    const auto unseen = Effect(settings);
    unseen->Owner().SetPosition({20, 0, 0});
    int stoppedSeen = -1, stoppedUnseen = -1;
    seen->OnStopped.Add([&] { stoppedSeen = Time::FrameCount(); });
    unseen->OnStopped.Add([&] { stoppedUnseen = Time::FrameCount(); });
    seen->Play();
    unseen->Play();
    RunFrames(3);

    // The 3 + 24 frames stay within the one second lifetime, so the bounds change because
    // particles move and not because they die.
    int seenMoves = 0, unseenMoves = 0;
    for (int frame = 0; frame < 24; ++frame) {
        const Vec3 seenWas = seen->WorldBounds().Max(), unseenWas = unseen->WorldBounds().Max();
        RunFrames();
        seenMoves += seen->WorldBounds().Max() != seenWas;
        unseenMoves += unseen->WorldBounds().Max() != unseenWas;
    }
    EXPECT_EQ(seenMoves, 24);
    // Out of sight, one step covers four frames, so the bounds change 6 times in 24 frames.
    EXPECT_EQ(unseenMoves, 24 / 4);
    // Its particles keep their pace, at most the frames since its last step behind.
    const float behind = seen->WorldBounds().Max().x - (unseen->WorldBounds().Max().x - 20);
    EXPECT_GT(behind, -0.001f);
    // Just before its next step it lags by three frames, which at speed 1 is 3/60 m; the limit
    // adds half a frame of slack.
    EXPECT_LT(behind, 3.5f / 60);

    EXPECT_TRUE(RunUntil([&] { return stoppedSeen >= 0 && stoppedUnseen >= 0; }, 2));
    EXPECT_LT(std::abs(stoppedUnseen - stoppedSeen), 4);

    // Played again where it is seen, its first particles show in the frame that they are born.
    unseen->Owner().SetPosition({0, 1, 0});
    unseen->Play();
    RunFrames();
    EXPECT_EQ(unseen->ParticleCount(), 5);
    EXPECT_TRUE(unseen->IsVisible());
}

TEST_F(ParticleSystemTest, EveryEffectLoadsDrawsAndEnds) {
    for (const std::string& address : Assets::List("effects", ".json")) {
        SceneObject& object = Instantiate(*Assets::Load<Prefab>(address));
        const auto effect = object.GetComponent<ParticleSystem>();
        // A prefab without a particle system on its root object is passed over.
        if (!effect) continue;
        effect->Play();
        RunFrames(5);
        Rendering::Screenshot();
        effect->Stop();
        // The Ref is tested first because an effect may destroy its own object when it ends, which
        // counts as ending too.
        EXPECT_TRUE(RunUntil([&] { return !effect || !effect->IsAlive(); }, 60)) << address;
    }
}

}  // namespace
}  // namespace engine
