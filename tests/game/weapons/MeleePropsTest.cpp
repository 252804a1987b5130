/*
 * Checks two melee props: a nunchaku chain that lays its links along a curve between two handles,
 * and an effect that plays when a held prop strikes something. The chain is a matter of geometry,
 * so a test poses the handles, has the chain updated and reads the links back without running
 * frames. The effect depends on time as well, since one impact that plays shuts out others for a
 * moment.
 */
#include "game/grab/pickups/Pickup.h"
#include "game/weapons/WeaponsTest.h"
#include "game/weapons/melee/FxOnCollision.h"
#include "game/weapons/melee/NunchakuChain.h"

namespace fernwick {
namespace {

using namespace engine::test;

TEST(NunchakuCurve, TheParameterAtALengthInterpolatesItsTableAndEndsAtOne) {
    const std::vector<float> lengths{0, 1, 3};
    const std::vector<float> ts{0, 0.5f, 1};
    // 0.5 is half-way from length 0 to 1, so the result is half-way from 0 to 0.5. Likewise 2 is
    // half-way from 1 to 3 and gives 0.75.
    EXPECT_FLOAT_EQ(NunchakuChain::FindTAtLength(0.5f, lengths, ts), 0.25f);
    EXPECT_FLOAT_EQ(NunchakuChain::FindTAtLength(2, lengths, ts), 0.75f);
    EXPECT_FLOAT_EQ(NunchakuChain::FindTAtLength(1, lengths, ts), 0.5f);
    EXPECT_FLOAT_EQ(NunchakuChain::FindTAtLength(4, lengths, ts), 1) << "beyond the end";
    EXPECT_FLOAT_EQ(NunchakuChain::FindTAtLength(0.5f, {0}, {0}), 1) << "too short a table";
    // The first two lengths are equal, so interpolating between them would divide by zero; the
    // span's first parameter is given instead.
    EXPECT_FLOAT_EQ(NunchakuChain::FindTAtLength(0, {0, 0, 1}, {0, 0.5f, 1}), 0) << "a zero span";
}

/// Two handles and four links, laid out by the chain as they stand.
class NunchakuChainTest : public WeaponsTest {
protected:
    NunchakuChainTest() {
        chain = &Spawn(R"({"components": {"NunchakuChain": {"HandleA": "A", "HandleB": "B",
            "ChainLinks": ["L0", "L1", "L2", "L3"], "CurveHeight": 0.2, "CurveAxis": [1, 0, 0],
            "AlternateRotationOffsetEuler": [0, 0, 90], "BaseLength": 0.1}},
            "children": {"A": {}, "B": {}, "L0": {}, "L1": {}, "L2": {}, "L3": {}}})");
    }

    /// Handle A at the origin and B at `distance` along +Z, each turned by its own rotation.
    void Lay(float distance, Vec3 rotationA, Vec3 rotationB) {
        // The rotations are in degrees. A handle points along its up axis, which a turn of 90
        // about X brings from +Y to +Z.
        SceneObject& a = *chain->Find("A");
        SceneObject& b = *chain->Find("B");
        a.SetPosition({0, 0, 0});
        a.SetRotation(Euler(rotationA));
        b.SetPosition({0, 0, distance});
        b.SetRotation(Euler(rotationB));
        chain->GetComponent<NunchakuChain>()->UpdateChain();
    }
    SceneObject& Link(int i) const { return *chain->Find(fmt::format("L{}", i)); }

    SceneObject* chain = nullptr;
};

TEST_F(NunchakuChainTest, HandlesPointingAtEachOtherPullItStraightAndPointingApartLetItSag) {
    Lay(0.4f, {90, 0, 0}, {-90, 0, 0});  // A's up to +Z, B's to -Z: at each other
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(Link(i).Position().x, 0, 1e-4f) << "straight, link " << i;
        // Four links of 0.1 m just fill the 0.4 m, so their centres lie at 0.05, 0.15, 0.25 and
        // 0.35.
        EXPECT_NEAR(Link(i).Position().z, 0.05f + 0.1f * i, 1e-3f) << "evenly spread, link " << i;
    }
    Lay(0.4f, {-90, 0, 0}, {90, 0, 0});  // pointing apart
    EXPECT_GT(Link(1).Position().x, 0.08f) << "sags along the curve axis";
    EXPECT_LT(Link(1).Position().x, 0.2f);
    Lay(0.4f, {0, 0, 0}, {0, 0, 0});  // both sideways to the chain
    EXPECT_GT(Link(1).Position().x, 0.08f) << "sideways sags in full";
}

TEST_F(NunchakuChainTest, LinksStretchOnlyWhenTheHandlesAreFurtherApartThanTheyReach) {
    Lay(0.8f, {90, 0, 0}, {-90, 0, 0});
    EXPECT_NEAR(Link(0).LocalScale().z, 2, 1e-3f) << "0.2 m each for links of 0.1 m";
    EXPECT_NEAR(Link(0).LocalScale().x, 1, 1e-4f) << "only along the stretch axis";
    // Each link has 0.05 m here, which would halve its scale; it is held at 1.
    Lay(0.2f, {90, 0, 0}, {-90, 0, 0});
    EXPECT_NEAR(Link(0).LocalScale().z, 1, 1e-4f) << "never below the least scale";
}

TEST_F(NunchakuChainTest, EverySecondLinkIsTurnedCrosswise) {
    Lay(0.4f, {90, 0, 0}, {-90, 0, 0});
    EXPECT_NEAR(Dot(Link(0).Forward(), Vector::Forward), 1, 1e-3f) << "along the chain";
    // The sign is dropped, so a quarter turn either way will do, and so will a half turn below.
    EXPECT_NEAR(std::abs(Dot(Link(0).Up(), Link(1).Up())), 0, 1e-3f) << "the second is a quarter turn on";
    EXPECT_NEAR(std::abs(Dot(Link(0).Up(), Link(2).Up())), 1, 1e-3f) << "the third as the first";
}

/// A prop with an impact effect, held or not.
class ImpactFxTest : public WeaponsTest {
protected:
    ImpactFxTest() {
        prop = &Spawn(R"({"layer": "Pickups", "components": {"RigidBody": {}, "SphereCollider": {"radius": 0.1},
            "Pickup": {}, "FxOnCollision": {"hitFx": "Fx", "maxCollisionForce": 10}},
            "children": {"Fx": {"components": {"ParticleSystem": {"playOnAwake": false, "bursts": [{"count": 1}]}}}}})");
        fx = prop->GetComponent<FxOnCollision>().Get();
    }

    SceneObject* prop = nullptr;
    FxOnCollision* fx = nullptr;
};

TEST_F(ImpactFxTest, OnlyAHeldPropPlaysAndOnceInItsDeadTime) {
    EXPECT_FALSE(fx->Impact(std::nullopt, 5)) << "lying about";
    // Makes the prop count as held without a hand in the scene.
    prop->GetComponent<Pickup>()->MarkExternallyHeld();
    EXPECT_FALSE(fx->Impact(std::nullopt, 0.99f)) << "too soft";
    // The two refused impacts just before started no dead time, or this one would be shut out too.
    EXPECT_TRUE(fx->Impact(std::nullopt, 1)) << "the threshold plays";
    EXPECT_FALSE(fx->Impact(std::nullopt, 5)) << "within 0.2 s";
    RunSeconds(0.25f);
    EXPECT_TRUE(fx->Impact(std::nullopt, 5)) << "after the dead time";
}

TEST_F(ImpactFxTest, TheSoundGrowsFromItsLeastVolumeToItsOwn) {
    EXPECT_FLOAT_EQ(fx->SoundVolume(1, 0.8f), 0.3f) << "at the threshold";
    // 5.5 is half-way from the threshold of 1 to the full force of 10, so the volume is half-way
    // from 0.3 to 0.8.
    EXPECT_FLOAT_EQ(fx->SoundVolume(5.5f, 0.8f), 0.55f);
    EXPECT_FLOAT_EQ(fx->SoundVolume(10, 0.8f), 0.8f) << "in full";
    EXPECT_FLOAT_EQ(fx->SoundVolume(30, 0.8f), 0.8f);
    EXPECT_FLOAT_EQ(fx->SoundVolume(30, 0.1f), 0.3f) << "never below the least";
}

}  // namespace
}  // namespace fernwick
