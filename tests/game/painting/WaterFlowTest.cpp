/*
 * Pours simulated water streams and checks their shape, their landing and what they do to the
 * objects they hit. A stream is driven by calling UpdateValve once a frame: by default the valve
 * eases towards the value given, and with true as second argument it jumps there. The later
 * fixtures put a bottle, a dispenser or an on/off switch in charge of the valve, so those tests
 * act on the owner and just read the valve. Their time checks bracket a ramp or a delay, one just
 * before it ends and one after.
 */
#include "game/painting/agent/AgentCleanable.h"
#include "game/painting/agent/AgentCleaner.h"
#include "game/painting/agent/CleanAgentDozator.h"
#include "game/painting/water/DynamicWaterFlow.h"
#include "game/painting/water/WaterFlow.h"
#include "support/AllocationCounter.h"
#include "support/EngineTest.h"

namespace fernwick::test {
namespace {

using namespace engine::test;

/// A nozzle 2 m above a floor, pointing sideways.
class Streams : public EngineTest {
protected:
    Streams() {
        Spawn(R"({"components": {"PersistentUpdateService": {},
            "PersistentUpdateServiceInstaller": {"persistentUpdateService": "."}}})");
        // The box is 0.2 thick around y = -0.1, so its top lies at y = 0, the height at which the
        // streams are expected to land.
        Spawn(R"({"position": [0, -0.1, 0], "components": {"BoxCollider": {"size": [20, 0.2, 20]}}})");
    }

    // The extra settings are pasted in ahead of the other WaterFlow settings, so they must be
    // empty or end with a comma. Doubled braces are literal ones for fmt, and the single pair is
    // the place where the settings go.
    static Ref<WaterFlow> SpawnStream(std::string_view more = "") {
        return Spawn(fmt::format(R"({{"position": [0, 1, 0], "components": {{"WaterFlow": {{{}
            "material": "materials/painting/agent_stream", "material2": "materials/painting/agent_stream_core",
            "flowForce": 1.5}}}}, "children": {{"Splash": {{"components": {{"ParticleSystem": {{}}}}}}}}}})",
                                 more))
            .GetComponent<WaterFlow>();
    }
};

TEST_F(Streams, AnOutlineIsACircleOrNothing) {
    ShapeData shape;
    shape.CirclePreset(4);
    // Four sides give five vertices, because the last repeats the first to close the outline. A
    // negative count gives an empty outline.
    ASSERT_EQ(shape.vertices.size(), 5u);
    const std::array<Vec2, 5> expected{Vec2(1, 0), Vec2(0, 1), Vec2(-1, 0), Vec2(0, -1), Vec2(1, 0)};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_LT(Distance(shape.vertices[i], expected[i]), 1e-5f) << i;
    shape.CirclePreset(-1);
    EXPECT_TRUE(shape.vertices.empty());

    struct Snap {
        float value, interval, threshold, snapped;
    };
    // With interval 10 and threshold 3, 12 is 2 away from 10 and snaps, while 13 is exactly 3 away
    // and stays. 18 snaps upwards to 20. With an interval of 0 the fraction is dropped, so 7.9
    // gives 7 and not 8.
    for (const Snap& snap : {Snap{13, 10, 3, 13}, Snap{12, 10, 3, 10}, Snap{18, 10, 3, 20}, Snap{7.9f, 0, 3, 7}})
        EXPECT_EQ(ShapeData::SnapTo(snap.value, snap.interval, snap.threshold), snap.snapped) << snap.value;
}

TEST_F(Streams, GrowsAPointAtATimeIntoATubeOfTenRingsWithoutNewMemory) {
    const Ref<WaterFlow> flow = SpawnStream();
    flow->UpdateValve(1, true);
    EXPECT_EQ(flow->valve, 1);
    // The first update opens the valve at once and leaves the stream with two points. It grows to
    // its ten during the frames that follow.
    ASSERT_EQ(flow->Particles().size(), 2u);
    EXPECT_GT(Length(flow->Particles()[1].velocity), 1);
    size_t allocations = 0;
    for (int frame = 0; frame < 60; ++frame) {
        {
            // The watch covers the valve update alone. Its scope ends before RunFrames, so
            // allocations made by the rest of the engine are not counted.
            const AllocationWatch watch;
            flow->UpdateValve(1);
            allocations += watch.Count();
        }
        RunFrames();
    }
    EXPECT_EQ(allocations, 0u) << "a pouring stream keeps the room it was made with";
    EXPECT_EQ(flow->Particles().size(), 10u);
    // Ten rings of nine vertices make 90; a ring has eight sides and repeats its first vertex. The
    // nine gaps between rings, with eight sides of two triangles each, need 9 * 8 * 6 = 432
    // indices.
    EXPECT_EQ(flow->WaterMesh()->VertexCount(), 90);
    EXPECT_EQ(flow->WaterMesh()->Contents().IndexCount(), 432);

    const Ref<MeshRenderer> core = flow->Owner().Find("inner mesh")->GetComponent<MeshRenderer>();
    const Mesh& coreMesh = *core->SharedMesh();
    // The inner stream has a mesh object of its own, yet its vertices, indices and bounds must
    // match those of the outer one.
    EXPECT_NE(&coreMesh, flow->WaterMesh().get());
    EXPECT_EQ(coreMesh.Contents().streams[0], flow->WaterMesh()->Contents().streams[0]);
    EXPECT_EQ(coreMesh.Contents().indices, flow->WaterMesh()->Contents().indices);
    EXPECT_EQ(coreMesh.LocalBounds().Min(), flow->WaterMesh()->LocalBounds().Min());
    EXPECT_EQ(coreMesh.LocalBounds().Max(), flow->WaterMesh()->LocalBounds().Max());
}

TEST_F(Streams, LandsOnTheFloorAndCutsItselfThere) {
    const Ref<WaterFlow> flow =
        SpawnStream(R"("maxParticles": 16, "correctDistanceThreshold": 0.12, "hitFx": "Splash",)");
    for (int frame = 0; frame < 60; ++frame) {
        flow->UpdateValve(1, true);
        RunFrames();
    }
    RaycastHit hit;
    ASSERT_TRUE(flow->Raycast(hit, {}));
    EXPECT_NEAR(hit.point.y, 0, 1e-3f);
    // The nozzle points along z, so the stream has to travel forwards while it falls and cannot
    // land right below.
    EXPECT_GT(hit.point.z, 0.1f);
    EXPECT_TRUE(flow->hitFxObject->IsActive());
    EXPECT_LT(Distance(flow->hitFxObject->Position(), hit.point), 1e-3f);
    // The cut is a fraction between 0 and 1, not a distance in metres.
    const float cut = flow->GetMeshRenderer()->SharedMaterial()->GetFloat(PropertyId("_HitDistance"));
    EXPECT_GT(cut, 0);
    EXPECT_LT(cut, 1);

    // Nearly shut, the stream reports no hit. The material then keeps the last cut and is not
    // reset.
    flow->UpdateValve(0.01f, true);
    EXPECT_FALSE(flow->Raycast(hit, {}));
    EXPECT_EQ(flow->GetMeshRenderer()->SharedMaterial()->GetFloat(PropertyId("_HitDistance")), cut);
}

TEST_F(Streams, AClosingStreamComesToRestWithoutBrokenNormalsAndIsNotDrawnWhileShut) {
    const Ref<WaterFlow> flow = SpawnStream();
    const Ref<MeshRenderer> core = flow->Owner().Find("inner mesh")->GetComponent<MeshRenderer>();
    // Reads the outer and the inner renderer as one pair, since both have to switch together.
    const auto drawn = [&] { return std::pair(flow->GetMeshRenderer()->IsEnabled(), core->IsEnabled()); };
    EXPECT_EQ(drawn(), std::pair(false, false)) << "it has not poured yet";
    for (int frame = 0; frame < 30; ++frame) {
        flow->UpdateValve(1);
        RunFrames();
    }
    ASSERT_TRUE(RunUntil(
        [&] {
            // The valve eases down, so 0 has to be requested on each pass until it is exactly 0.
            flow->UpdateValve(0);
            return flow->valve == 0;
        },
        3));
    // The rings of a shut tube shrink to points, where a normal worked out from the positions
    // would have no length. Each must still be a unit vector.
    for (const Vec3& normal : flow->WaterMesh()->Contents().Normals()) ASSERT_NEAR(Length(normal), 1, 1e-4f);
    EXPECT_EQ(drawn(), std::pair(false, false)) << "shut, its tube has no thickness";
    const uint64_t rested = flow->WaterMesh()->Version();
    flow->UpdateValve(0);
    flow->UpdateValve(0);
    EXPECT_EQ(flow->WaterMesh()->Version(), rested) << "a shut stream does no work";
    flow->UpdateValve(0.5f);
    // No frame runs in between, so the call that opens the valve must itself switch both renderers
    // on.
    EXPECT_EQ(drawn(), std::pair(true, true)) << "open again";
}

/// A bottle, free to be tipped, over a stain that needs agent.
class Bottle : public Streams {
protected:
    Bottle() {
        Spawn(R"({"components": {"ObjectPooler": {}, "ObjectPoolerInstaller": {"objectPooler": "."}}})");
        // The stain's trigger is 0.01 thick around y = 0, so it reaches just 0.005 above the
        // floor. It is on the Paintable layer, which the bottle looks for through hitTriggerLayer,
        // while hitLayer finds the floor.
        stain = Spawn(R"({"layer": "Paintable", "components": {
            "BoxCollider": {"size": [4, 0.01, 4], "isTrigger": true}, "AgentCleanable": {"useParticleFromPool": false}}})")
                    .GetComponent<AgentCleanable>();
        // The spout is turned by -90 degrees about x and points up while the bottle stands
        // upright. Turning the bottle over makes it point down.
        bottle = Spawn(R"({"position": [0, 1, 0], "components": {
            "ObjectActivityController": {},
            "AgentCleaner": {"oilFlow": "Spout", "hitLayer": ["Default"], "hitTriggerLayer": ["Paintable"]}},
          "children": {"Spout": {"rotation": [-90, 0, 0], "components": {"WaterFlow": {"flowForce": 0.5,
            "maxParticles": 16, "correctDistanceThreshold": 0.1, "material": "materials/painting/agent_stream",
            "useInnerMesh": false}}}}})")
                     .GetComponent<AgentCleaner>();
        flow = bottle->Owner().Find("Spout")->GetComponent<WaterFlow>();
    }

    Ref<AgentCleanable> stain;
    Ref<AgentCleaner> bottle;
    Ref<WaterFlow> flow;
};

TEST_F(Bottle, UprightItPoursOnlyWhileUsedAndRampsOverASecond) {
    RunSeconds(0.5f);
    EXPECT_FALSE(bottle->IsFlowing());
    bottle->Use();
    RunSeconds(0.5f);
    // Using the bottle adds up to 0.8 over one second, so half a second gives 0.4. After 1.2
    // seconds in all, the ramp is over and the valve rests at 0.8.
    EXPECT_NEAR(flow->valve, 0.4f, 0.08f);
    RunSeconds(0.7f);
    EXPECT_NEAR(flow->valve, 0.8f, 0.02f) << "the rest comes from tipping it";
    bottle->Stop();
    RunSeconds(1.2f);
    EXPECT_FALSE(bottle->IsFlowing());
}

TEST_F(Bottle, UpsideDownItDribblesOntoTheStainByItself) {
    bottle->Owner().SetRotation(Euler(180, 0, 0));
    bottle->Owner().SetPosition({0, 0.5f, 0});
    RunSeconds(1);
    EXPECT_TRUE(bottle->IsFlowing());
    // Nobody calls Use here, so 0.2 is the share that tipping adds by itself. Together with the
    // 0.8 from using it, that makes a fully open valve of 1.
    EXPECT_NEAR(flow->valve, 0.2f, 0.01f);
    EXPECT_TRUE(stain->IsStartedCleaning()) << "the trigger takes it, though the floor lies just below";
    EXPECT_GT(stain->Fullness(), 0);
}

TEST_F(Bottle, ADispenserPoursOneDoseAtATime) {
    // This nozzle is turned by +90 degrees and points down. It stands at x = 1, above the stain,
    // which reaches from -2 to 2. The fixture's bottle is upright and unused, so the agent
    // measured here comes from the dispenser.
    const Ref<CleanAgentDozator> dispenser = Spawn(R"({"position": [1, 1, 0], "components": {
        "CleanAgentDozator": {"flow": "Nozzle", "hitLayer": ["Default"], "hitTriggerLayer": ["Paintable"]}},
      "children": {"Nozzle": {"rotation": [90, 0, 0], "components": {"WaterFlow": {"flowForce": 0.5,
        "maxParticles": 16, "correctDistanceThreshold": 0.1, "material": "materials/painting/agent_stream",
        "useInnerMesh": false}}}}})")
                                                 .GetComponent<CleanAgentDozator>();
    RunSeconds(0.3f);
    EXPECT_FALSE(dispenser->IsFlowing());
    dispenser->Activate();
    RunSeconds(0.6f);
    EXPECT_TRUE(dispenser->IsFlowing());
    const float soaked = stain->Fullness();
    EXPECT_GT(soaked, 0.1f);
    dispenser->Activate();
    // This is 1.4 seconds after the first push but 0.8 after the second. The three seconds that
    // follow outlast the dose, and the flow stops without another call.
    RunSeconds(0.8f);
    EXPECT_TRUE(dispenser->IsFlowing()) << "a second push starts the dose again";
    RunSeconds(3);
    EXPECT_FALSE(dispenser->IsFlowing());
    EXPECT_GT(stain->Fullness(), soaked);
}

}  // namespace
}  // namespace fernwick::test

#include "game/painting/water/WaterHitReciever.h"
#include "game/painting/water/WaterMouthOpener.h"

namespace fernwick::test {
namespace {

TEST_F(Streams, WaterNearAMouthsHingeTurnsIt) {
    // The body has no gravity, so a spin can come from the water alone. The hinge is the jaw's own
    // position, (0, 1, 0), which puts the first hit 3 m away and the second 0.5 m.
    SceneObject& jaw = Spawn(R"({"position": [0, 1, 0], "components": {"RigidBody": {"useGravity": false},
        "SphereCollider": {"radius": 0.1}, "WaterMouthOpener": {"rigidbody": ".", "origin": ".", "torque": [0, 0, 2]}}})");
    WaterMouthOpener& opener = *jaw.GetComponent<WaterMouthOpener>();
    opener.RecieveWater(nullptr, {3, 1, 0}, Vector::Down, 1);
    RunFrames(3);
    EXPECT_EQ(jaw.GetComponent<RigidBody>()->AngularVelocity(), Vec3(0)) << "too far from its hinge";
    opener.RecieveWater(nullptr, {0.5f, 1, 0}, Vector::Down, 1);
    RunFrames(3);
    // The configured torque is +2 about z, yet the spin is negative. That fits a downward push on
    // the +x side, where the cross product gives 0.5 * -1 = -0.5.
    EXPECT_LT(jaw.GetComponent<RigidBody>()->AngularVelocity().z, 0);
}

TEST_F(Streams, AHitReceiverHandsTheStreamsHitToWhoeverListens) {
    SceneObject& target = Spawn(R"({"components": {"RigidBody": {}, "WaterHitReciever": {}}})");
    const Ref<RigidBody> body = target.GetComponent<RigidBody>();
    IWaterReciever& receiver = *target.GetComponent<WaterHitReciever>();
    // Nobody listens yet. This hit must neither fail nor be kept for a listener that is added
    // later.
    receiver.RecieveWater(body, {1, 2, 3}, Vector::Down, 0.5f);

    std::vector<std::tuple<Ref<RigidBody>, Vec3, Vec3, float>> hits;
    target.GetComponent<WaterHitReciever>()->OnHit.Add(
        [&](Ref<RigidBody> hitBody, Vec3 point, Vec3 direction, float force) {
            hits.emplace_back(hitBody, point, direction, force);
        });
    receiver.RecieveWater(body, {1, 2, 3}, Vector::Down, 0.5f);
    ASSERT_EQ(hits.size(), 1) << "only the hit that came once somebody listened";
    EXPECT_EQ(std::get<0>(hits[0]), body);
    EXPECT_EQ(std::get<1>(hits[0]), Vec3(1, 2, 3));
    EXPECT_EQ(std::get<2>(hits[0]), Vector::Down);
    EXPECT_EQ(std::get<3>(hits[0]), 0.5f);
}

}  // namespace
/// A guest's stream, taken from the pool hidden.
class SwitchedStreams : public Streams {
protected:
    SwitchedStreams() {
        // The object starts inactive, so ActivateFlow has to show it before the stream can run.
        stream = Spawn(R"({"active": false, "position": [0, 1, 0], "components": {
            "DynamicWaterFlow": {"waterFlow": ".", "hitLayer": ["Default"]},
            "WaterFlow": {"material": "materials/painting/agent_stream", "useInnerMesh": false, "flowForce": 1,
              "useActivityController": true}}})")
                     .GetComponent<DynamicWaterFlow>();
    }

    Ref<DynamicWaterFlow> stream;
};

TEST_F(SwitchedStreams, OpensWhenSwitchedOnAndHidesASecondAfterItIsSwitchedOff) {
    stream->ActivateFlow();
    ASSERT_TRUE(stream->Owner().IsActive());
    RunSeconds(1);
    const float open = stream->Flow()->valve;
    EXPECT_GT(open, 0.9f) << "it eases open by itself, with nobody else driving the valve";

    stream->DeactivateFlow();
    RunSeconds(0.5f);
    EXPECT_TRUE(stream->Owner().IsActive());
    EXPECT_LT(stream->Flow()->valve, open);
    stream->ActivateFlow();
    // The cancelled hide was due one second after the switch-off. These 1.5 seconds run past that
    // moment, so a hide still pending would be caught.
    RunSeconds(1.5f);
    EXPECT_TRUE(stream->Owner().IsActive()) << "switching on again within the second cancels the hide";
    EXPECT_GT(stream->Flow()->valve, 0.9f);

    stream->DeactivateFlow();
    // At 0.8 seconds the stream is still shown and at 1.2 it is gone, which places the hide
    // between the two.
    RunSeconds(0.8f);
    EXPECT_TRUE(stream->Owner().IsActive());
    RunSeconds(0.4f);
    EXPECT_FALSE(stream->Owner().IsActive());
}

TEST_F(SwitchedStreams, HiddenFromOutsideWhileClosingItComesBackOpen) {
    stream->ActivateFlow();
    RunSeconds(0.5f);
    stream->DeactivateFlow();
    RunSeconds(0.3f);
    // The owner is hidden with 0.7 seconds of the closing left. A hide left over from that
    // switch-off would run after the next ActivateFlow and take the stream away again.
    stream->Owner().SetActive(false);
    RunSeconds(1.5f);
    EXPECT_FALSE(stream->Owner().IsActive());

    stream->ActivateFlow();
    RunSeconds(1.5f);
    EXPECT_TRUE(stream->Owner().IsActive()) << "no stale hide is left to run";
    EXPECT_GT(stream->Flow()->valve, 0.9f);
    stream->DeactivateFlow();
    // The second switch-off in a row must not keep the hide from happening on time.
    stream->DeactivateFlow();
    RunSeconds(1.2f);
    EXPECT_FALSE(stream->Owner().IsActive());
}

}  // namespace fernwick::test
