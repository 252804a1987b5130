#include "engine/audio/Audio.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/pipeline/Camera.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/body/carry/ActorBoneItem.h"
#include "game/actors/body/carry/ActorCarryService.h"
#include "game/actors/body/carry/MobileActorCarryConfig.h"
#include "game/actors/body/health/HealthContainer.h"
#include "game/actors/body/hits/HitTrackingModule.h"
#include "game/actors/body/hits/HittableRagdollModule.h"
#include "game/actors/body/ragdoll/ActorBone.h"
#include "game/actors/body/ragdoll/ActorRagdollKinematicModule.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/body/teeth/TeethBreakerModule.h"
#include "game/actors/body/teeth/ToothBreaked.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/face/expressions/EmotionsModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/skins/SkinShapeModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/core/records/RecordService.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/player/finder/ItemFinderService.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"
#include "game/props/breakables/Breakable.h"
#include "game/visuals/outline/OutlineRenderer.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The sailor stands at the bar, facing it, with bottles on the counter before it.
class Bodies : public PlayTest {
protected:
    Bodies() : sailor(*Player::Find("Sailor").GetComponent<Actor>()) {}

    StateMachineModule& States() const { return *sailor.GetModule<StateMachineModule>(); }
    RagdollModule& Ragdoll() const { return *sailor.GetModule<RagdollModule>(); }
    EmotionsModule& Emotions() const { return *sailor.GetModule<EmotionsModule>(); }
    SceneObject& Bone(std::string_view name) const { return *sailor.Owner().Find(fmt::format("Ragdoll/{}", name)); }
    SceneObject& Animated(std::string_view name) const { return *sailor.Owner().Find(fmt::format("Body/**/{}", name)); }
    bool IsKnockedOut() const { return States().IsState(ActorStates::Knockout); }
    bool IsFrozen() const {
        return sailor.Owner().Find("Ragdoll")->GetComponent<ActorRagdollKinematicModule>()->IsFrozen();
    }
    static ActorCarryService& Carry() { return Get<ActorCarryService>(); }

    /// How near to `target` the middle of the carried body would fly, were it thrown now. A throw gives every bone the
    /// same impulse, so the middle leaves with the swing that it has and that impulse over the whole mass, and falls.
    float MissIfThrownNow(Vec3 target) const {
        Vec3 middle(0), velocity(0);
        float mass = 0;
        for (const Ref<ActorBone>& bone : Ragdoll().Bones()) {
            const RigidBody& body = *bone->RigidBody();
            middle += body.WorldCenterOfMass() * body.Mass();
            velocity += body.Velocity() * body.Mass();
            mass += body.Mass();
        }
        const Vec2 force = Get<RecordService>().GetRecord<MobileActorCarryConfig>()->ThrowForce;
        const SceneObject& view = Camera::Main()->Owner();
        const Vec3 impulse = (view.Forward() * force.x + view.Up() * force.y) * float(Ragdoll().Bones().size());
        middle /= mass;
        velocity = velocity / mass + impulse / mass;
        float nearest = Infinity;
        for (float t = 0; t < 1.5f; t += 0.01f)
            nearest = Min(nearest, Distance(middle + velocity * t + Physics::Gravity() * (t * t / 2), target));
        return nearest;
    }

    /// A body carried by one bone swings from it, so a throw aimed once lands wherever the swing happens to be. As a
    /// player times it, this waits for the swing to bring the throw's path through `target`, and throws there.
    [[nodiscard]] bool ThrowThrough(Vec3 target, float seconds = 4) {
        constexpr float Within = 0.3f;
        // It has passed nearest only once it has been seen to come nearer: on some evenings the swing is already on
        // its way out when the wait begins.
        std::optional<float> last;
        bool nearing = false;
        for (float waited = 0; waited < seconds; waited += 1.0f / 60) {
            // A frame without a physics step moves nothing.
            if (const float miss = MissIfThrownNow(target); miss != last) {
                if (nearing && miss > *last && *last < Within) {
                    player.Press(Verb::Throw);
                    return true;
                }
                nearing = last && miss < *last;
                last = miss;
            }
            player.Wait(1.0f / 60);
        }
        return false;
    }

    /// Takes a beer from the counter and throws it at the sailor's head.
    void BottleOnTheHead() {
        beer = Player::Find("Props/Hall/Beer1").GetComponent<Breakable>();
        ThrowTheBarsBeerAtTheSailor(player, sailor);
    }

    Actor& sailor;
    Ref<Breakable> beer;
};

TEST_F(Bodies, ABottleOnTheHeadDropsAGuestWhoIsCarriedByAnyBoneAndThrownIntoATable) {
    BottleOnTheHead();
    ASSERT_TRUE(player.WaitUntil([&] { return IsKnockedOut(); }, 2)) << "the bottle broke on the head";
    EXPECT_TRUE(beer->IsBreaked());
    EXPECT_TRUE(Ragdoll().IsRagdoll());
    EXPECT_TRUE(Emotions().HasEmotion(FaceBlendshapes::ForceEyesClose)) << "out cold, eyes shut";
    // Watched from the side as it falls.
    player.PlaceAt({3.9f, 0, -2.6f}, 90);
    player.LookAt({5.8f, 0.55f, -2.5f});
    bool thudded = false;
    for (int shot = 0; shot < 5; ++shot) {
        player.TakePicture(fmt::format("knockout_{}", shot));
        for (int frame = 0; frame < 15; ++frame) {
            player.Wait(1.0f / 60);
            thudded |= !Audio::Playing(AudioEventId::Of("sounds/body#fall")).empty();
        }
    }
    EXPECT_TRUE(thudded) << "the body lands with a thud";
    ASSERT_TRUE(player.WaitUntil([&] { return IsFrozen(); }, 3)) << "it comes to rest";
    const Vec3 hips = Bone("HipsBody").Position();
    EXPECT_LT(hips.y, 0.35f) << "on the floor";
    for (const Ref<ActorBone>& bone : Ragdoll().Bones()) {
        EXPECT_GT(bone->Owner().Position().y, -0.02f) << bone->Owner().Name();
        EXPECT_TRUE(bone->GetComponent<ActorBoneItem>()->Available()) << "any bone can be taken";
    }
    player.TakePicture("knockout_rest");

    // Taken by the foot, swung about and dropped.
    player.PlaceAt(Bone("LeftFootBody").Position() + Vec3(-1.2f, 0, 0), 90);
    player.LookAt(Bone("LeftFootBody"));
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(Carry().IsCarrying());
    player.Turn({-60, 0});
    player.Wait(1);
    player.TakePicture("carried_by_the_foot");
    player.Press(Verb::Grab);
    EXPECT_FALSE(Carry().IsCarrying()) << "grab on nothing lets go";
    // Let fall from the height at which it hung, it takes one to three seconds to lie still, and on some evenings,
    // with a foot come down on a stool's base, over four.
    ASSERT_TRUE(player.WaitUntil([&] { return IsFrozen(); }, 6));

    // Taken by the head to the tables, and thrown into one.
    player.PlaceAt(Bone("HeadBody").Position() + Vec3(-1.1f, 0, 0), 90);
    player.LookAt(Bone("HeadBody"));
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(Carry().IsCarrying());
    ASSERT_TRUE(player.WalkTo(Vec3(1.5f, 0, -3.3f)));
    // Far enough back that the body, which passes through things while it is carried, swings clear of the table; and
    // since it hangs from the right hand, facing a little to the left of the table's middle, and up, to throw it over
    // the edge: a little lower, and on some evenings the feet, which hang lowest, caught the table's rim, and the body
    // hung there over the chairs with nothing under it.
    ASSERT_TRUE(player.WalkTo(Vec3(-1.45f, 0, -1.4f)));
    player.LookAt({-1.75f, 2.0f, -4.6f});
    player.Wait(0.5f);
    player.TakePicture("carried_to_the_table");
    std::vector<std::pair<Ref<SceneObject>, Vec3>> onTheTable;
    for (const char* name : {"Wine2", "WineGlass2", "WineGlass3", "Bowl2"}) {
        SceneObject& thing = Player::Find(fmt::format("Props/Hall/{}", name));
        onTheTable.emplace_back(thing, thing.Position());
    }
    ASSERT_TRUE(ThrowThrough({-2.4f, 0.9f, -4.4f})) << "the swing carries the throw over the table";
    EXPECT_FALSE(Carry().IsCarrying());
    player.Wait(0.4f);
    player.TakePicture("thrown_into_the_table");
    player.Wait(2);
    const auto scattered = std::ranges::count_if(onTheTable, [](const auto& thing) {
        return !thing.first->IsActive() || Distance(thing.first->Position(), thing.second) > 0.1f;
    });
    // How many of the four it sweeps is the swing's: on some evenings the legs catch the table's edge, and the body
    // comes to lie over one side of it, with only one thing under it.
    EXPECT_GE(scattered, 1) << "what stood on the table is swept off or broken";
    const Vec3 landed = Bone("HipsBody").Position();
    EXPECT_TRUE(landed.x > -10 && landed.x < 10 && landed.z > -8 && landed.z < 8 && landed.y > -0.05f)
        << "and stays in the hall";
    player.TakePicture("after_the_throw");

    // Left alone, it gets up where it lies, and takes it as the brave sailor it is.
    ASSERT_TRUE(player.WaitUntil([&] { return States().IsState(ActorStates::ActorFight); }, 10));
    EXPECT_FALSE(Ragdoll().IsRagdoll());
    EXPECT_FALSE(Emotions().HasEmotion(FaceBlendshapes::ForceEyesClose)) << "and wide awake again";
    player.Wait(0.5f);
    EXPECT_GT(Animated("Head").Position().y, 1.2f);
    EXPECT_LT(Distance(Vec2(Animated("Hips").Position().x, Animated("Hips").Position().z), Vec2(landed.x, landed.z)),
              1.2f);
    player.LookAt(Animated("Head"));
    player.TakePicture("stood_up");
}

// Out cold, it lets go of its glass and looks at nothing, not even at the player who stands over it; on its feet again
// it looks about as before.
TEST_F(Bodies, AKnockedOutGuestDropsWhatItHeldAndHeedsNothingUntilItIsUp) {
    PickupHoldModule& hold = *sailor.GetModule<PickupHoldModule>();
    const HeadIKModule& head = *sailor.GetModule<HeadIKModule>();
    Ref<PickupPoolingItem> glass;
    ASSERT_TRUE(hold.HoldPickup(PickupTypes::Named("Glass"),
                                *sailor.GetModule<BodyReferencesModule>()->HandPointRight(), glass, true));
    player.Wait(1.5f);
    BottleOnTheHead();
    ASSERT_TRUE(player.WaitUntil([&] { return IsKnockedOut(); }, 2));
    EXPECT_FALSE(hold.IsItemInHand(*glass));
    EXPECT_EQ(glass->HeldByModule(), nullptr);
    EXPECT_FALSE(sailor.GetModule<AttentionModule>()->IsEnabled());
    EXPECT_FALSE(sailor.GetModule<SkinShapeModule>()->IsEnabled()) << "the ragdoll alone shapes the body";

    player.Wait(0.5f);
    player.PlaceAt(Bone("HeadBody").Position() + Vec3(-1.2f, 0, 0), 90);
    player.LookAt(Bone("HeadBody"));
    Ref<SceneObject> lookedAt;
    for (int tenths = 0; IsKnockedOut() && tenths < 200; ++tenths) {
        if (!lookedAt) lookedAt = head.Target();
        if (tenths == 10) player.TakePicture("knocked_out_glass");
        player.Wait(0.1f);
    }
    EXPECT_EQ(lookedAt, nullptr) << "it looked at " << lookedAt->Path();
    // Dropped from the hand, a pint meets the floor just short of what breaks it, and breaks only where a limb of the
    // falling body comes down on it: whole or in pieces, it lies on the floor.
    EXPECT_TRUE(glass->GetComponent<Breakable>()->IsBreaked() || glass->Owner().Position().y < 0.15f)
        << "the glass falls from its hand to the floor, at " << glass->Owner().Position().y << " m";

    ASSERT_TRUE(player.WaitUntil([&] { return !IsKnockedOut() && !States().IsState(ActorStates::Standup); }, 4));
    EXPECT_TRUE(sailor.GetModule<AttentionModule>()->IsEnabled());
    EXPECT_TRUE(sailor.GetModule<SkinShapeModule>()->IsEnabled());
    EXPECT_TRUE(player.WaitUntil([&] { return head.Target() != nullptr; }, 6)) << "it looks about again";
}

// Standing about is no reason to stop looking about: a guest punched out of it keeps its attention through the start
// and whatever comes after, and the player it stared at while startled is not what it stares at once out cold.
TEST_F(Bodies, AGuestStartledOutOfStandingAboutLooksAboutAfterwardsAndOutColdAtNothing) {
    const AttentionModule& attention = *sailor.GetModule<AttentionModule>();
    const HeadIKModule& head = *sailor.GetModule<HeadIKModule>();
    player.Wait(1);
    ASSERT_TRUE(States().IsState(ActorStates::Idle));
    const SceneObject& face = Animated("Head");
    player.PlaceAt(face.Position() + Vec3(0, -1.6f, -0.75f), 0);
    player.LookAt(face.Position() + Vec3(0, 0.1f, 0));
    player.Wait(0.3f);
    player.Press(Verb::Hit);
    ASSERT_TRUE(player.WaitUntil([&] { return States().IsState(ActorStates::ActorScare); }, 1));
    EXPECT_TRUE(attention.IsEnabled()) << "startled";
    ASSERT_TRUE(player.WaitUntil([&] { return !States().IsState(ActorStates::ActorScare); }, 4));
    const int after = States().CurrentStateID();
    EXPECT_TRUE(attention.IsEnabled()) << "in state " << after << " after the start";
    // Once the stare is let go, the head follows what attention picks.
    player.Wait(0.3f);
    ASSERT_TRUE(attention.CurrentTarget());
    EXPECT_EQ(head.Target(), &attention.CurrentTarget()->Transform());
    player.TakePicture("looking_about_after_a_start");

    BottleOnTheHead();
    ASSERT_TRUE(player.WaitUntil([&] { return IsKnockedOut(); }, 2));
    Ref<SceneObject> lookedAt;
    for (int tenths = 0; IsKnockedOut() && tenths < 30; ++tenths) {
        if (!lookedAt) lookedAt = head.Target();
        player.Wait(0.1f);
    }
    EXPECT_EQ(lookedAt, nullptr) << "it looked at " << lookedAt->Path();
}

// A slow phone draws about thirteen frames a second: the guest still lies its full time, however soon the body is
// taken up, and the count starts again once it is let go.
TEST_F(Bodies, AtThirteenFramesASecondAKnockedOutGuestStaysDownWhileCarriedAndFiveSecondsAfter) {
    BottleOnTheHead();
    Time::SetTargetFrameRate(13);
    ASSERT_TRUE(player.WaitUntil([&] { return IsKnockedOut(); }, 2));
    player.Wait(0.4f);
    player.PlaceAt(Bone("HipsBody").Position() + Vec3(-1.1f, 0, 0), 90);
    player.LookAt(Bone("HipsBody"));
    player.Press(Verb::Grab);
    ASSERT_TRUE(Carry().IsCarrying()) << "taken up at once";
    player.Turn({-90, 0});
    player.Wait(6);
    EXPECT_TRUE(IsKnockedOut()) << "carried for longer than it would lie";
    ASSERT_TRUE(Carry().IsCarrying());
    player.Press(Verb::Grab);
    ASSERT_FALSE(Carry().IsCarrying());
    const float dropped = Time::Now();
    ASSERT_TRUE(player.WaitUntil([&] { return !IsKnockedOut(); }, 8));
    EXPECT_NEAR(Time::Now() - dropped, 5, 0.2f) << "the time on the floor starts when it is let go";
    EXPECT_TRUE(States().IsState(ActorStates::Standup));
}

TEST_F(Bodies, AGuestLyingOnAStoolIsTakenByTheCapOnItsHeadAndTheStoolByItsFoot) {
    BottleOnTheHead();
    ASSERT_TRUE(player.WaitUntil([&] { return IsKnockedOut(); }, 2));
    // A foot that lands against a stool's base twitches for a while before the body lies still.
    ASSERT_TRUE(player.WaitUntil([&] { return IsFrozen(); }, 4));
    // The body, frozen as it lay, raised onto a bar stool that stands under its head; seen from the head's side.
    const float lift = 0.85f;
    for (const Ref<ActorBone>& bone : Ragdoll().Bones())
        bone->RigidBody()->SetPosition(bone->RigidBody()->Position() + Vector::Up * lift);
    const Vec3 head = Animated("Head").Position() + Vector::Up * lift;
    SceneObject& stool = Player::Find("Props/Hall/Stool2");
    stool.GetComponent<RigidBody>()->Teleport({Flat(head) + Vector::Down * 0.02f, Quat()});
    player.PlaceAt(Flat(head) + Normalized(Flat(head - Bone("HipsBody").Position())) * 1.1f);

    // The stool's foot, well below the head, is the stool's.
    player.LookAt(stool.Position() + Vector::Up * 0.03f);
    player.Wait(0.1f);
    EXPECT_EQ(Get<ItemFinderService>().LookAtObject(), &stool);
    // The cap on the head is drawn round the skull's collider, so the centre ray slips past the skull onto the seat
    // under it; but what the player looks at there is the guest.
    player.LookAt(Animated("HeadTop"));
    player.Wait(0.1f);
    ASSERT_TRUE(IsKnockedOut() && IsFrozen());
    player.TakePicture("knocked_out_on_a_stool");
    player.Press(Verb::Grab);
    EXPECT_TRUE(Carry().IsCarrying()) << "the body, not the stool under it";
}

TEST_F(Bodies, TheLimbLookedAtIsOutlinedAloneOnlyWhileTheGuestCanBeTakenUp) {
    const auto outline = [&](std::string_view bone) -> OutlineRenderer& {
        return *Bone(bone).GetComponent<OutlineRenderer>();
    };
    const auto outlined = [&] {
        std::vector<std::string> parts;
        for (const Ref<ActorBone>& bone : Ragdoll().Bones()) {
            if (bone->GetComponent<OutlineRenderer>()->IsActive()) parts.push_back(bone->Owner().Name());
        }
        return parts;
    };
    using Parts = std::vector<std::string>;
    player.PlaceAt({5.83f, 0, -3.0f}, 0);
    player.LookAt(Bone("SpineBody"));
    player.Wait(0.3f);
    EXPECT_EQ(outlined(), Parts()) << "a guest on its feet cannot be taken";

    BottleOnTheHead();
    ASSERT_TRUE(player.WaitUntil([&] { return IsKnockedOut(); }, 2));
    player.Wait(1.5f);
    player.PlaceAt(Bone("HipsBody").Position() + Vec3(-1.1f, 0, 0), 90);
    player.LookAt(Bone("LeftUpperLegBody"));
    EXPECT_TRUE(player.WaitUntil([&] { return outline("LeftUpperLegBody").IsActive(); }, 0.3f));
    EXPECT_EQ(outlined(), Parts{"LeftUpperLegBody"}) << "down, the thigh looked at is outlined, and nothing else";

    // The outline is the thigh of the body that the guest wears, lying where the thigh lies.
    OutlineRenderer& thigh = outline("LeftUpperLegBody");
    ASSERT_TRUE(thigh.ProcessedMesh());
    const Mesh& worn = *Animated("Mesh_LOD0").GetComponent<SkinnedMeshRenderer>()->SharedMesh();
    EXPECT_EQ(thigh.RenderersToOutline()[0].As<MeshRenderer>()->SharedMesh()->ModelPath(), worn.ModelPath());
    const Vec3 middle =
        TransformPoint(Bone("LeftUpperLegBody").LocalToWorld(), thigh.ProcessedMesh()->LocalBounds().center);
    EXPECT_LT(Distance(middle, (Animated("LeftUpperLeg").Position() + Animated("LeftLowerLeg").Position()) * 0.5f),
              0.08f);
    player.Wait(0.3f);
    player.TakePicture("knocked_out_outlined");

    player.LookAt(Bone("HeadBody"));
    EXPECT_TRUE(player.WaitUntil([&] { return outlined() == Parts{"HeadBody"}; }, 0.3f)) << "the look moves it on";
    player.Wait(0.3f);
    player.TakePicture("knocked_out_head_outlined");
    player.LookAt(Bone("HipsBody").Position() + Vec3(0, 1.6f, 0));
    EXPECT_TRUE(player.WaitUntil([&] { return outlined().empty(); }, 0.3f)) << "and it goes when the look does";
}

TEST_F(Bodies, APunchLandsWithAFlashAndASmackAndTiltsTheGuest) {
    const SceneObject& head = Animated("Head");
    player.PlaceAt(head.Position() + Vec3(0, -1.6f, -0.75f), 0);
    player.LookAt(head.Position() + Vec3(0, 0.1f, 0));
    player.Wait(0.3f);
    const AnimatorModule& animator = *sailor.GetModule<AnimatorModule>();
    bool smacked = false;
    float tilt = 0;
    player.Press(Verb::Hit);
    for (int frame = 0; frame < 30; ++frame) {
        player.Wait(1.0f / 60);
        smacked |= !Audio::Playing(AudioEventId::Of("sounds/body#punch")).empty();
        tilt = Max(tilt, animator.GetCurrentLayerWeight(3));
        if (frame == 12) player.TakePicture("punched");
    }
    EXPECT_TRUE(smacked);
    EXPECT_GT(tilt, 0.2f) << "it sways back from the blow";
    EXPECT_FALSE(IsKnockedOut()) << "and stays on its feet";

    // Enough of them put it down.
    int punches = 1;
    while (!IsKnockedOut() && punches < 40) {
        player.LookAt(head.Position() + Vec3(0, 0.1f, 0));
        player.Press(Verb::Hit);
        player.Wait(0.4f);
        ++punches;
    }
    EXPECT_TRUE(IsKnockedOut());
    EXPECT_GE(punches, 3);
    player.Wait(0.6f);
    player.LookAt(Bone("HipsBody"));
    player.TakePicture("punched_down");
}

TEST_F(Bodies, AKnockedOutGuestThrownAtAnotherHurtsIt) {
    BottleOnTheHead();
    ASSERT_TRUE(player.WaitUntil([&] { return IsKnockedOut(); }, 2));
    ASSERT_TRUE(player.WaitUntil([&] { return IsFrozen(); }, 4));
    const HittableRagdollModule& hittable = *sailor.GetModule<HittableRagdollModule>();

    // The hostess stands at the end of the bar, 2 m north of where the sailor fell.
    Actor& hostess = *Player::Find("Hostess").GetComponent<Actor>();
    const HealthContainer& health = *hostess.Owner().GetComponent<HealthContainer>();
    const Vec3 chest = hostess.Owner().Find("Body/**/Chest")->Position();
    player.PlaceAt(Bone("HeadBody").Position() + Vec3(-1.1f, 0, 0), 90);
    player.LookAt(Bone("HeadBody"));
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(Carry().IsCarrying());
    EXPECT_TRUE(hittable.IsHittable()) << "its limbs are the player's to hit with";
    // Round her, so that the body hanging ahead does not brush her on the way.
    ASSERT_TRUE(player.WalkTo(Vec3(3.0f, 0, -2.5f)));
    ASSERT_TRUE(player.WalkTo(Vec3(3.0f, 0, -0.3f)));
    // The body hangs from the right hand, so the player faces a little to the left of her.
    player.LookAt(chest + Vec3(0, 0, 0.4f));
    player.Wait(0.5f);
    ASSERT_EQ(health.CurrentHealth(), 100);
    ASSERT_TRUE(ThrowThrough(chest)) << "the swing carries the throw through her";
    const AnimatorModule& animator = *hostess.GetModule<AnimatorModule>();
    float tilt = 0;
    for (int frame = 0; frame < 40; ++frame) {
        player.Wait(1.0f / 60);
        tilt = Max(tilt, animator.GetCurrentLayerWeight(3));
        if (frame == 17) player.TakePicture("thrown_at_the_hostess");
    }
    // The limbs that land are blows of their own, each as hard as it is fast.
    EXPECT_LT(health.CurrentHealth(), 99) << "the body that flies into her hurts her";
    EXPECT_GT(tilt, 0.2f) << "and she sways back from it";
    player.Wait(1.5f);
    EXPECT_FALSE(hittable.IsHittable()) << "a moment after the throw it is only a body again";
}

TEST_F(Bodies, APunchInTheFaceFlashesWhereItLandsAndCanKnockOutATooth) {
    const SceneObject& head = Animated("Head");
    const TeethBreakerModule& teeth = *sailor.Owner().GetComponentInChildren<TeethBreakerModule>();
    ASSERT_EQ(teeth.TeethLeft(), 4);
    std::vector<Ref<ParticleSystem>> flashes;
    const auto pooler = Scenes::Services().Resolve<ObjectPooler>();
    for (const Ref<ParticleSystem>& flash : pooler->GetPooler<ParticlesPool>(ObjectPoolType::PunchLightFx)
                                                ->Owner()
                                                .GetComponentsInChildren<ParticleSystem>(Inactive::Include))
        flashes.push_back(flash);
    std::vector<Vec3> landed;
    sailor.GetModule<HitTrackingModule>()->OnHitFeedback.Add(&sailor,
                                                             [&](const HitParam& hit) { landed.push_back(hit.point); });

    const float mouth = head.Position().y;
    player.PlaceAt(head.Position() + Vec3(0, -1.6f, -0.75f), 0);
    player.LookAt(head.Position() + Vec3(0, 0.05f, 0));
    player.Wait(0.3f);
    player.Press(Verb::Hit);
    bool flashed = false;
    for (int frame = 0; frame < 12; ++frame) {
        player.Wait(1.0f / 60);
        for (const Ref<ParticleSystem>& flash : flashes) {
            flashed |= !landed.empty() && flash->ParticleCount() > 0 &&
                       Distance(flash->Owner().Position(), landed.front()) < 1e-3f;
        }
        player.TakePicture(fmt::format("punch_{}", frame));
    }
    ASSERT_FALSE(landed.empty()) << "the fist met the face";
    EXPECT_TRUE(flashed) << "the flash shows where the blow lands";
    EXPECT_LT(Distance(landed.front(), head.Position()), 0.3f);

    // A few more, and a tooth flies.
    for (int punch = 0; punch < 6 && teeth.TeethLeft() == 4 && !IsKnockedOut(); ++punch) {
        player.LookAt(head.Position() + Vec3(0, 0.05f, 0));
        player.Press(Verb::Hit);
        player.Wait(0.4f);
    }
    ASSERT_LT(teeth.TeethLeft(), 4);
    const std::vector<Ref<ToothBreaked>> loose = FindComponents<ToothBreaked>();
    ASSERT_FALSE(loose.empty());
    player.Wait(3);
    // Spat out with a scatter, it lands on the floor or, now and then, on the counter before the face.
    for (const Ref<ToothBreaked>& tooth : loose) {
        const Vec3 at = tooth->Owner().Position();
        EXPECT_LT(at.y, mouth - 0.5f) << "it falls";
        EXPECT_GT(at.y, -0.03f) << "and lies on what it lands on";
        EXPECT_LT(Length(tooth->GetComponent<RigidBody>()->Velocity()), 0.05f);
    }
    player.PlaceAt(loose.front()->Owner().Position() + Vec3(-0.9f, 0, -0.6f), 55);
    player.LookAt(loose.front()->Owner());
    player.Wait(0.2f);
    player.TakePicture("tooth_on_the_floor");
}

}  // namespace
}  // namespace fernwick::test
