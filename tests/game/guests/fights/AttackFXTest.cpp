/*
 * Checks that a guest's blow flashes at the limb that strikes, and that its sound is heard only
 * when the target is not the player. The fixture sets up a pool of flashes, a fight creator and
 * two identical targets. `Watch` lets a real fight run and notes, at each attack event of the
 * animation, which limb the effect point is on and whether a flash plays there. The second test
 * skips the fight and hands attack names to the effects module directly.
 */
#include "../GuestsTest.h"
#include "engine/audio/Audio.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/body/health/FightTarget.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/guests/fights/ActorAttackFX.h"
#include "game/guests/fights/FightCreator.h"
#include "game/pooling/effects/ParticlesPool.h"

namespace fernwick {
namespace {

class AttackFXTest : public GuestsTest {
protected:
    AttackFXTest() {
        // Provides the `MinigameActivityService` binding that `FightCreatorTest.cpp` defines for
        // the fights.
        Spawn(R"({"components": {"FightsTestServicesInstaller": {}}})");
        SceneObject& pooler =
            Spawn(R"({"components": {"ObjectPooler": {}, "ObjectPoolerInstaller": {"objectPooler": "."}},
            "children": {"Flashes": {"components": {"ParticlesPool": {"poolType": "PunchLightFx", "count": 2,
                "effect": "effects/hit_stars"}}}}})");
        Spawn(
            R"({"name": "Actors", "components": {"ActorsContainer": {}, "ActorsContainerInstaller": {"actorsContainer": "."}}})");
        // Two who stand still and take it, 3 m ahead: the player, and somebody else.
        SceneObject& fights = Spawn(R"({"components": {"FightCreator": {"playerFightTarget": "Player:FightTarget"},
            "FightCreatorInstaller": {"fightCreator": "."}},
          "children": {
            "Player": {"position": [0, 0, 3], "components": {"FightTarget": {"head": "Head", "body": "."},
              "HealthContainer": {"fightTarget": ".:FightTarget"}}, "children": {"Head": {"position": [0, 1.6, 0]}}},
            "Other": {"position": [0, 0, 3], "components": {"FightTarget": {"head": "Head", "body": "."},
              "HealthContainer": {"fightTarget": ".:FightTarget"}}, "children": {"Head": {"position": [0, 1.6, 0]}}}}})");
        creator = fights.GetComponent<FightCreator>();
        other = fights.Find("Other")->GetComponent<FightTarget>();
        // Inactive objects are included so that flashes lying switched off in the pool are found
        // as well. `Watch` later looks through this list for one that plays.
        flashes = pooler.Find("Flashes")->GetComponentsInChildren<ParticleSystem>(Inactive::Include);
        RunFrames();
    }

    /// Fights until `count` blows have landed, noting where each showed and whether it was heard.
    void Watch(Actor& guest, int count) {
        const Ref<AnimatorModule> animator = guest.GetModule<AnimatorModule>();
        const Ref<ActorAttackFX> fx = guest.GetModule<ActorAttackFX>();
        int blows = 0;
        animator->OnAnimationEventAction.Add(fx.Get(), [&](const std::string& name) {
            // Animations raise events under other names too; counting only "Attack" makes one
            // entry stand for one blow.
            if (name != "Attack") return;
            ++blows;
            const Ref<SceneObject> point = fx->FxPoint();
            const auto limb = [&](const Ref<SceneObject>& object) { return object == point; };
            const Ref<BodyReferencesModule> body = guest.GetModule<BodyReferencesModule>();
            // The point is compared with the body's own points by identity. A "?" means that it is
            // none of the three, which the first test treats as a failure.
            limbs += limb(body->HandPointRight())   ? "hand "
                     : limb(body->FootPointRight()) ? "right foot "
                     : limb(body->FootPointLeft())  ? "left foot "
                                                    : "? ";
            // The module hears the event before this, being older.
            const bool shown = std::ranges::any_of(flashes, [&](const Ref<ParticleSystem>& flash) {
                // A flash counts only if it is playing within a millimetre of the point, so one
                // left at the place of an earlier blow does not pass for this one.
                return flash->IsPlaying() && Distance(flash->Owner().Position(), point->Position()) < 1e-3f;
            });
            if (!shown) limbs += "(dark) ";
        });
        ASSERT_TRUE(RunUntil(
            [&] {
                // The sound may be over before the last blow lands, so it is looked for each time
                // the condition is asked, and once heard it stays noted.
                heard |= !Audio::Playing(AudioEventId::Of("sounds/body#fight_hit")).empty();
                return blows >= count;
            },
            40));
    }

    Ref<FightCreator> creator;
    Ref<FightTarget> other;
    std::vector<Ref<ParticleSystem>> flashes;
    std::string limbs;
    bool heard = false;
};

TEST_F(AttackFXTest, ABlowFlashesAtTheLimbThatStrikesAndIsHeardUnlessItLandsOnThePlayer) {
    Actor& guest = NewGuestOf("punk");
    RunFrames(2);
    // The fight runs against the player first because `heard` is never reset: it has to be still
    // false when the second fight begins.
    creator->FightWithPlayer(guest);
    Watch(guest, 3);
    EXPECT_FALSE(heard) << limbs;
    EXPECT_EQ(limbs.find('?'), std::string::npos) << limbs;
    EXPECT_EQ(limbs.find("dark"), std::string::npos) << limbs;

    limbs.clear();
    // The other target stands at the same place with the same parts, so the difference in sound
    // can come only from who is hit.
    creator->FightWithTarget(guest, other);
    Watch(guest, 2);
    EXPECT_TRUE(heard) << limbs;
    EXPECT_EQ(limbs.find("dark"), std::string::npos) << limbs;
}

TEST_F(AttackFXTest, AnAttackThatNamesNoLimbLeavesThePointWhereTheLastOnePutIt) {
    Actor& guest = NewGuestOf("punk");
    RunSeconds(0.5f);
    ActorAttackFX& fx = *guest.GetModule<ActorAttackFX>();
    const Ref<BodyReferencesModule> body = guest.GetModule<BodyReferencesModule>();
    // The left foot is set first so that the next check means something: a point kept from before
    // can be told from one put back to the right hand.
    fx.OnStartAttackAnimation(ActorAnimatorFields::States::KICK_LEFT);
    EXPECT_EQ(fx.FxPoint(), body->FootPointLeft());
    fx.OnStartAttackAnimation(ActorAnimatorFields::States::ATTACK_POSE_V2);
    EXPECT_EQ(fx.FxPoint(), body->FootPointLeft());
    // Shows that the point was merely left alone by the attack before, and still moves when an
    // attack names a limb.
    fx.OnStartAttackAnimation(ActorAnimatorFields::States::ATTACK_APPERCOT);
    EXPECT_EQ(fx.FxPoint(), body->HandPointRight());
}

}  // namespace
}  // namespace fernwick
