/*
 * Tests small item components one at a time: gun hits, a task billboard, a touch button and a
 * press effect. Several checks repeat or reverse a call while an earlier one still has effect,
 * then let time pass to see which of them holds.
 */
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "game/core/PhysicsLayers.h"
#include "game/player/damage/GunHit.h"
#include "game/player/hands/FxOnTrigger.h"
#include "game/player/world/TaskItemBillboard.h"
#include "game/player/world/WorldTouchButton.h"
#include "support/EngineTest.h"

namespace fernwick {
namespace {

struct Pistol final : Component, IGun {
    SceneObject& GunObject() const override { return Owner(); }
    GunType GetGunType() const override { return GunType::Pistol; }
    float Damage() const override { return 1; }
};

// Logs the name of the object it sits on, so the log shows the order in which a shot reached the
// receivers. The log must be set before the first shot, as it is used unchecked.
struct Receiver final : Component, IGunAffectable {
    void GunAffect(IGun&, const RaycastHit&, float, Vec3) override { log->push_back(Owner().Name()); }

    std::vector<std::string>* log = nullptr;
};

class ItemKit : public engine::test::EngineTest {};

TEST_F(ItemKit, AShotReachesReceiversUpwardsAndPushesAllButAGuestsCapsule) {
    SceneObject& body = Spawn(R"({"position": [0, 0, 3], "components": {"RigidBody": {"useGravity": false}},
                                  "children": {"Shell": {"components": {"BoxCollider": {}}}}})");
    body.SetName("Body");
    SceneObject& shell = *body.Find("Shell");
    Pistol& gun = SceneObject::Create("Gun").AddComponent<Pistol>();
    // The ray meets the Shell child, as the body itself has no collider. The same hit is reused
    // for all the calls below.
    const RaycastHit hit = Physics::Raycast({Vector::Zero, Vector::Forward}).value();
    EXPECT_FALSE(GunHit::AffectReceivers(gun, hit, 1, Vector::Forward));

    std::vector<std::string> log;
    body.AddComponent<Receiver>().log = shell.AddComponent<Receiver>().log = &log;
    EXPECT_TRUE(GunHit::AffectReceivers(gun, hit, 1, Vector::Forward));
    // The object that was hit comes first, then its parent.
    EXPECT_EQ(log, (std::vector<std::string>{"Shell", "Body"}));

    GunHit::Push(hit, {0, 0, 2});
    // From here on the hit collider is on the locomotion layer, so the push of 5 is ignored and
    // the speed stays at the 2 of the first push.
    shell.SetLayer(PhysicsLayers::ActorsLocomotion);
    GunHit::Push(hit, {0, 0, 5});
    RunSeconds(0.1f);
    EXPECT_NEAR(body.GetComponent<RigidBody>()->Velocity().z, 2, 0.05f);
}

TEST_F(ItemKit, ABillboardShownAgainWhileItHidesStaysUp) {
    SceneObject& card = Spawn(R"({"components": {"TaskItemBillboard": {"taskDescription": ".", "fill": "."},
                                                 "RectTransform": {}, "Text": {}, "Image": {}}})");
    TaskItemBillboard& billboard = *card.GetComponent<TaskItemBillboard>();
    // Show follows at once, so the half second below would let the earlier hide finish if it were
    // not cancelled. The fill of 1.7 is clamped to 1.
    billboard.Hide();
    billboard.Show("Mop the hall", 1.7f);
    RunSeconds(0.5f);
    EXPECT_TRUE(card.IsActive());
    EXPECT_EQ(card.LocalScale().x, 1);
    EXPECT_EQ(card.GetComponent<Image>()->FillAmount(), 1);

    billboard.Hide();
    RunSeconds(0.5f);
    EXPECT_FALSE(card.IsActive());
}

TEST_F(ItemKit, ATouchButtonOutOfServiceIsNeverHovered) {
    WorldTouchButton& button = *Spawn(R"({"components": {"WorldTouchButton": {}}})").GetComponent<WorldTouchButton>();
    button.OnHoverEnter();
    EXPECT_TRUE(button.Hovering());
    button.SetEnabled(false);
    // The exit clears any hover left from before, so the last check tests the new enter on a
    // disabled button.
    button.OnHoverExit();
    button.OnHoverEnter();
    EXPECT_FALSE(button.Hovering());
}

TEST_F(ItemKit, APressEffectRunsOnlyWhilePressed) {
    SceneObject& nozzle = Spawn(R"({"components": {"FxOnTrigger": {"pressFx": "."},
        "ParticleSystem": {"playOnAwake": true, "loop": true, "rate": 50, "lifetime": 0.1}}})");
    const auto runsOn = [&] {
        // Half a second is longer than the particle lifetime of 0.1, so particles left over from
        // before do not affect the answer.
        RunSeconds(0.5f);
        return nozzle.GetComponent<ParticleSystem>()->IsPlaying();
    };
    EXPECT_FALSE(runsOn());
    nozzle.GetComponent<FxOnTrigger>()->OnPressed();
    EXPECT_TRUE(runsOn());
    nozzle.GetComponent<FxOnTrigger>()->OnUnpressed();
    EXPECT_FALSE(runsOn());
}

}  // namespace
}  // namespace fernwick
