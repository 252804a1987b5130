#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collision.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorEventListener.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/body/ragdoll/ActorBone.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/registry/ActorsContainer.h"
#include "game/actors/sitting/SittingModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

using States = ActorAnimatorFields::States;

/// Writes down what the bone touches while its guest is on his feet or in his seat.
class StandingBoneEar final : public Component, public ICollisionListener {
public:
    void OnCollisionEnter(const Collision& collision) override { Note(collision); }
    void OnCollisionStay(const Collision& collision) override { Note(collision); }

    std::set<std::string> met;

private:
    void Note(const Collision& collision) {
        const Ref<ActorBone> bone = GetComponent<ActorBone>();
        if (bone && !bone->IsRagdollActive()) met.insert(collision.OtherObject().Path());
    }
};

/// The guests who sit down to smoke the west booth's hookah and to drink on the east sofa, with the crowd in.
class SeatedGuests : public PlayTest {
protected:
    SeatedGuests() : PlayTest(InputMode::Touch, Crowd::In) {}

    static bool HoldsOne(const Actor& guest, std::string_view type, std::string_view point) {
        const SceneObject& hand = *guest.Owner().Find(point);
        for (const Ref<PickupPoolingItem>& item :
             FindComponent<PickupPooling>()->GetBusyItems(PickupTypes::Named(type))) {
            if (Distance(item->Owner().Position(), hand.Position()) < 0.1f) return true;
        }
        return false;
    }
};

TEST_F(SeatedGuests, TheHookahBoothsGuestHoldsAMouthpieceAndBreathesACloudAtEachPuffOfHisDraw) {
    Actor& morticia = Guest("Perry");
    ASSERT_TRUE(player.WaitUntil([&] { return Machine(morticia).IsState(ActorStates::IdleHookahSitSofa); }, 20))
        << "sat down to smoke";
    player.Wait(1);
    EXPECT_TRUE(HoldsOne(morticia, "HookahTube", "Body/**/RightHold")) << "a mouthpiece in his hand";

    const SceneObject& mouth = *morticia.GetModule<BodyReferencesModule>()->MouthPoint();
    int puffs = 0;
    int cloudsAtMouth = 0;
    AnimatorEventListener& events = *morticia.GetModule<AnimatorEventListener>();
    events.OnSmokePuff.Add(&morticia, [&] { ++puffs; });
    // Watching from beside the booth, out of his sight, where he will not stop to pass a remark on the player.
    player.PlaceAt({-4.8f, 0, -6.9f}, 270);
    player.LookAt(mouth);
    int counted = 0;
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            if (puffs > counted) {
                counted = puffs;
                for (const ParticleSystem* cloud : mouth.GetComponentsInChildren<ParticleSystem>())
                    if (cloud->IsPlaying()) ++cloudsAtMouth;
            }
            return puffs >= 2;
        },
        30))
        << "two puffs while he smokes";
    EXPECT_GE(puffs, 2);
    EXPECT_GE(cloudsAtMouth, puffs) << "a cloud at his mouth for each";
    // Long enough for the restroom's door, which opened for the player beside the booth, to shut again.
    player.PlaceAt({-6.3f, 0, -4.9f}, 180);
    player.LookAt(mouth);
    player.Wait(1);
    Player::TakePicture("hookah_smoker");
}

// Zed takes a chair of the hall now and then and draws on a mouthpiece there, a cloud at each puff, and hands it back
// when he moves on.
TEST_F(SeatedGuests, ZedSmokesAMouthpieceOnAChairOfTheHall) {
    Actor& zed = Guest("Zed");
    for (int step = 0; step < 8 && !Machine(zed).IsState(ActorStates::SitdownSideToChair); ++step)
        Machine(zed).NextActicityState();
    ASSERT_TRUE(Machine(zed).IsState(ActorStates::SitdownSideToChair));
    ASSERT_TRUE(player.WaitUntil([&] { return Machine(zed).IsState(ActorStates::IdleSitHookah); }, 40))
        << "sat down to smoke";
    EXPECT_TRUE(zed.GetModule<SittingModule>()->ActiveChair()) << "on a chair";
    player.Wait(0.5f);
    EXPECT_TRUE(HoldsOne(zed, "HookahTube", "Body/**/RightHold")) << "a mouthpiece in his hand";

    const SceneObject& mouth = *zed.GetModule<BodyReferencesModule>()->MouthPoint();
    const Vec3 ahead = Normalized(Flat(zed.MoveableTransform().Forward()));
    // Before him and to his left, clear of the chair beside his.
    player.PlaceAt(Flat(mouth.Position()) + ahead * 1.6f - Vec3(ahead.z, 0, -ahead.x) * 1.0f);
    player.LookAt(mouth);
    int puffs = 0;
    int cloudsAtMouth = 0;
    zed.GetModule<AnimatorEventListener>()->OnSmokePuff.Add(&zed, [&] { ++puffs; });
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            if (puffs == 0) return false;
            for (const ParticleSystem* cloud : mouth.GetComponentsInChildren<ParticleSystem>())
                if (cloud->IsPlaying()) ++cloudsAtMouth;
            return true;
        },
        15))
        << "a puff while he smokes";
    player.Wait(0.3f);
    Player::TakePicture("chair_hookah_smoker");
    EXPECT_GE(cloudsAtMouth, puffs) << "a cloud at his mouth for each";
    ASSERT_TRUE(player.WaitUntil([&] { return !Machine(zed).IsState(ActorStates::IdleSitHookah); }, 40)) << "done";
    player.Wait(0.5f);
    EXPECT_FALSE(HoldsOne(zed, "HookahTube", "Body/**/RightHold")) << "handed back";
}

TEST_F(SeatedGuests, TheEastSofasGuestSipsACocktailAndPutsItAwayWhenSheGoesOn) {
    Actor& gail = Guest("Gail");
    ASSERT_TRUE(player.WaitUntil([&] { return Machine(gail).IsState(ActorStates::IdleDrinkerSit); }, 30))
        << "sat down to her drink";
    player.Wait(0.5f);
    EXPECT_TRUE(HoldsOne(gail, "ServedCocktail", "Body/**/RightUpright")) << "a cocktail in her hand";
    player.PlaceAt({6.3f, 0, 5.4f}, 90);
    player.LookAt(*gail.GetModule<BodyReferencesModule>()->MouthPoint());
    ASSERT_TRUE(
        player.WaitUntil([&] { return gail.GetModule<AnimatorModule>()->IsState(States::SIT_DRINKER_DRINK); }, 15))
        << "a sip";
    player.Wait(0.9f);
    Player::TakePicture("seated_drinker");
    ASSERT_TRUE(player.WaitUntil([&] { return !Machine(gail).IsState(ActorStates::IdleDrinkerSit); }, 45));
    player.Wait(0.5f);
    EXPECT_FALSE(HoldsOne(gail, "ServedCocktail", "Body/**/RightUpright")) << "put away";
}

TEST_F(SeatedGuests, LolaSipsACocktailOnAChairOfTheHall) {
    Actor& lola = Guest("Lola");
    // On to her chair at once, rather than after her dances.
    for (int step = 0; step < 8 && !Machine(lola).IsState(ActorStates::SitdownSideToChair); ++step)
        Machine(lola).NextActicityState();
    ASSERT_TRUE(Machine(lola).IsState(ActorStates::SitdownSideToChair));
    ASSERT_TRUE(player.WaitUntil([&] { return Machine(lola).IsState(ActorStates::IdleDrinkerSit); }, 40))
        << "sat down to her drink";
    player.Wait(0.5f);
    EXPECT_TRUE(HoldsOne(lola, "ServedCocktail", "Body/**/RightUpright")) << "a cocktail in her hand";
    const Vec3 mouth = lola.GetModule<BodyReferencesModule>()->MouthPoint()->Position();
    const Vec3 ahead = Normalized(Flat(lola.MoveableTransform().Forward()));
    player.PlaceAt(Flat(mouth) + ahead * 1.6f + Vec3(ahead.z, 0, -ahead.x) * 1.2f);
    player.LookAt(mouth);
    ASSERT_TRUE(
        player.WaitUntil([&] { return lola.GetModule<AnimatorModule>()->IsState(States::SIT_DRINKER_DRINK); }, 15))
        << "a sip";
    player.Wait(0.9f);
    Player::TakePicture("chair_drinker");
    ASSERT_TRUE(player.WaitUntil([&] { return !Machine(lola).IsState(ActorStates::IdleDrinkerSit); }, 45));
    player.Wait(0.5f);
    EXPECT_FALSE(HoldsOne(lola, "ServedCocktail", "Body/**/RightUpright")) << "put away";
}

// With the booths, the sofas, two chairs of the hall and the bar taken, and the rest of the crowd about, nobody's hips
// or thighs touch anything while he stands, walks or sits: at the height of a stool's seat they would shove the bar's
// stools and the hall's chairs along, and a chair about under its sitter.
TEST_F(SeatedGuests, NobodysHipsOrThighsShoveAStoolOrAChairAsHeSitsStandsOrWalksBy) {
    std::vector<std::pair<std::string, Ref<StandingBoneEar>>> ears;
    for (const Ref<Actor>& actor : Get<ActorsContainer>().Actors()) {
        for (const char* bone : {"HipsBody", "LeftUpperLegBody", "RightUpperLegBody"}) {
            if (const Ref<SceneObject> object = actor->Owner().Find(fmt::format("**/{}", bone)))
                ears.emplace_back(fmt::format("{}'s {}", actor->Owner().Name(), bone),
                                  object->AddComponent<StandingBoneEar>());
        }
    }
    ASSERT_GE(ears.size(), 90u);
    for (const char* name : {"Lola", "Zed"}) {
        Actor& guest = Guest(name);
        for (int step = 0; step < 8 && !Machine(guest).IsState(ActorStates::SitdownSideToChair); ++step)
            Machine(guest).NextActicityState();
    }
    // From the middle of the hall, near enough to all of them that nobody is a stand-in without his limbs.
    player.PlaceAt({2, 0, -1}, 90);
    player.LookAt({6.5f, 0.6f, -2.7f});
    int seated = 0;
    for (int second = 0; second < 60; ++second) {
        player.Wait(1);
        if (second == 30) {
            for (const Ref<Actor>& actor : Get<ActorsContainer>().Actors())
                seated += actor->GetTemp<bool>(ActorTempValues::IsSeated);
            Player::TakePicture("bar_and_stools");
        }
    }
    EXPECT_GE(seated, 4) << "on the booths, the sofas and the chairs";
    std::string touched;
    for (const auto& [bone, ear] : ears) {
        for (const std::string& other : ear->met) touched += fmt::format("{} on {}; ", bone, other);
    }
    EXPECT_EQ(touched, "");
}

// Somebody who stands on the spot beside a chair keeps the guest who comes to sit on it beside them: the guest lets the
// seat go there, rather than slide through them onto it from where it stopped.
TEST_F(SeatedGuests, AGuestKeptFromItsChairBySomebodyStandingByItLetsItGoRatherThanSlideThroughThem) {
    Actor& lola = Guest("Lola");
    for (int step = 0; step < 8 && !Machine(lola).IsState(ActorStates::SitdownSideToChair); ++step)
        Machine(lola).NextActicityState();
    ASSERT_TRUE(Machine(lola).IsState(ActorStates::SitdownSideToChair));
    ActorWorldPoints& points = Get<ActorWorldPoints>();
    Ref<SceneObject> seat;
    ASSERT_TRUE(player.WaitUntil([&] { return bool(seat = points.HeldPoint(lola)); }, 2)) << "a seat taken";
    // One who stands about, held on the spot from which she would sit down.
    Actor* stander = nullptr;
    for (const char* name : {"Howard", "Nina", "Walt", "Vince"}) {
        Actor& guest = Guest(name);
        Machine(guest).SetEnabled(false);
        Machine(guest).LockState();
        guest.GetModule<LocomotionAnimatorModule>()->Stop();
        points.ReleasePoint(guest);
        if (PutAt(guest, seat->Position(), seat->Rotation())) {
            stander = &guest;
            break;
        }
    }
    ASSERT_TRUE(stander);
    float closest = Infinity;
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            closest = Min(closest, FlatDistance(Feet(lola), Feet(*stander)));
            return !Machine(lola).IsState(ActorStates::SitdownSideToChair);
        },
        40));
    EXPECT_FALSE(lola.GetTemp<bool>(ActorTempValues::IsSeated)) << "sat down through " << stander->Owner().Name();
    EXPECT_NE(points.HeldPoint(lola), seat);
    // Outside the room that each one's avoidance keeps round it.
    EXPECT_GT(closest, 0.3f) << stander->Owner().Name();
}

}  // namespace
}  // namespace fernwick::test
