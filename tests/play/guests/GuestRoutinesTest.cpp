#include <map>
#include <set>

#include "engine/physics/Physics.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/guests/talking/ActorConversationLogic.h"
#include "game/guests/talking/ActorTalkingState.h"
#include "game/messes/dirt/DirtsLogic.h"
#include "game/messes/graffiti/GraffityLogic.h"
#include "game/spatial/distance/DistanceCheckArea.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The club's guests going about their evening, in from the moment that it opens.
class GuestRoutines : public PlayTest {
protected:
    GuestRoutines() : PlayTest(InputMode::Touch, Crowd::In) { RunFrames(); }

    static std::vector<Ref<Actor>> Guests() {
        std::vector<Ref<Actor>> guests;
        for (const Ref<Actor>& actor : Player::Find("Guests").GetComponentsInChildren<Actor>()) guests.push_back(actor);
        return guests;
    }
    static Ref<ActorTalkingState> Talking(const Actor& actor) {
        return Machine(actor).GetStateById(int(ActorStates::Talking)).As<ActorTalkingState>();
    }
};

bool IsWalking(int state) {
    return state == int(ActorStates::GoToObservePoint) || state == int(ActorStates::GoToTypePoint) ||
           state == int(ActorStates::ReturnToFirstState);
}

/// The states that a guest holds until something else happens: its post for the evening.
bool IsPost(int state) {
    for (const ActorStates post :
         {ActorStates::IdlePhone, ActorStates::IdleIceCream, ActorStates::IdleSitting, ActorStates::IdleTalk,
          ActorStates::GiveMeMore, ActorStates::BarmenIdle, ActorStates::IdleSecurity, ActorStates::IdleDJDance,
          ActorStates::IdleDrummer, ActorStates::IdleSinger}) {
        if (state == int(post)) return true;
    }
    return false;
}

/// Whether the body's middle is inside the club's walls, booths, tables or counters.
bool InsideFurniture(const Actor& actor) {
    const Vec3 feet = actor.MoveableTransform().Position();
    std::array<Ref<Collider>, 8> found;
    const int count = Physics::OverlapCapsule(feet + Vec3(0, 0.35f, 0), feet + Vec3(0, 1.3f, 0), 0.12f, found,
                                              {LayerMask::Of({"Default"}), Triggers::Ignore});
    for (int i = 0; i < count; ++i) {
        if (!found[i]->AttachedBody()) return true;
    }
    return false;
}

/// On the floor of one of the club's rooms, on its stage or podium, or in a doorway between two.
bool InTheClub(Vec3 feet) {
    const auto inRoom = [&](const SceneObject* zone) {
        const Ref<DistanceCheckArea> area = zone->GetComponent<DistanceCheckArea>();
        return area && area->GetWorldBounds().Padded(0.3f).Contains(feet);
    };
    return std::ranges::any_of(Player::Find("Zones").Children(), inRoom) && feet.y > -0.1f && feet.y < 0.45f;
}

/// Sitting down, sitting or getting up: the body is in its booth.
bool OnASeat(const Actor& actor, int state) {
    // A restroom visit slides the body onto its seat and off it again on either side of being seated.
    const bool visiting = state == int(ActorStates::StartPoop) || state == int(ActorStates::StartPee) ||
                          state == int(ActorStates::StartPoopPotty);
    return actor.GetTemp<bool>(ActorTempValues::IsSeated) || state == int(ActorStates::SitdownSideToSofa) ||
           state == int(ActorStates::StandUpFromSofaSideSit) || visiting;
}

TEST_F(GuestRoutines, OverTenMinutesEveryGuestGoesThroughItsActivitiesOrHoldsItsPostAndNobodyIsStuckOrOutOfPlace) {
    const std::vector<Ref<Actor>> guests = Guests();
    // The thirty guests, the barman, the guard, the band and the waitress.
    ASSERT_EQ(guests.size(), 36u);
    const auto& points = Get<ActorWorldPoints>();
    std::map<const Actor*, std::set<int>> states;
    std::map<const Actor*, float> walkingSince;
    float longestWalk = 0;
    std::string slowest;
    float closest = Infinity;
    std::string closestPair;
    int seated = 0;
    // The stains and graffiti on show, to tell the new ones that guests make.
    std::vector<Ref<Mess>> messes;
    for (const Ref<Dirt>& dirt : Get<DirtsLogic>().Dirts()) messes.push_back(dirt);
    for (const Ref<Graffity>& graffity : Get<GraffityLogic>().Graffities()) messes.push_back(graffity);
    std::map<const Mess*, bool> onShow;
    for (const Ref<Mess>& mess : messes) onShow[mess.Get()] = mess->IsInitialized();
    int made = 0;
    // How near two guests come, on every frame: a walker squeezing between two who stand is past in a fraction of a
    // second, and their bodies, which it brushes there, shove it a few centimetres nearer one of them than it steers.
    const auto noteClosest = [&](int second) {
        for (size_t i = 0; i < guests.size(); ++i) {
            const Vec3 feet = Feet(*guests[i]);
            for (size_t j = i + 1; j < guests.size(); ++j) {
                const float distance = FlatDistance(feet, Feet(*guests[j]));
                if (distance >= closest) continue;
                closest = distance;
                closestPair =
                    fmt::format("{} in {} and {} in {} at {:.1f}, {:.1f} after {} s", guests[i]->Owner().Name(),
                                Machine(*guests[i]).CurrentStateID(), guests[j]->Owner().Name(),
                                Machine(*guests[j]).CurrentStateID(), feet.x, feet.z, second);
            }
        }
        return false;
    };
    for (int second = 0; second < 600; ++second) {
        static_cast<void>(RunUntil([&] { return noteClosest(second); }, 1));
        for (const Ref<Mess>& mess : messes) {
            made += mess->IsInitialized() && !onShow[mess.Get()];
            onShow[mess.Get()] = mess->IsInitialized();
        }
        std::map<const SceneObject*, const Actor*> holders;
        int seatedNow = 0;
        for (size_t i = 0; i < guests.size(); ++i) {
            const Actor& guest = *guests[i];
            const int state = Machine(guest).CurrentStateID();
            states[&guest].insert(state);
            if (IsWalking(state)) {
                const auto [at, fresh] = walkingSince.try_emplace(&guest, float(second));
                if (float(second) - at->second > longestWalk) {
                    longestWalk = float(second) - at->second;
                    slowest = fmt::format("{} in {} at {:.1f}, {:.1f}", guest.Owner().Name(), state, Feet(guest).x,
                                          Feet(guest).z);
                }
            } else {
                walkingSince.erase(&guest);
            }
            // No two hold one place, a seat least of all.
            if (const Ref<SceneObject> held = points.HeldPoint(guest)) {
                const auto [other, fresh] = holders.try_emplace(held.Get(), &guest);
                EXPECT_TRUE(fresh) << guest.Owner().Name() << " and " << other->second->Owner().Name() << " hold "
                                   << held->Name();
            }
            const bool isSeated = guest.GetTemp<bool>(ActorTempValues::IsSeated);
            seatedNow += isSeated;
            const Vec3 feet = Feet(guest);
            EXPECT_TRUE(InTheClub(feet)) << guest.Owner().Name() << " at " << feet.x << ", " << feet.y << ", "
                                         << feet.z;
            // A seated guest sits in its booth; anybody else stands clear of the furniture.
            EXPECT_TRUE(OnASeat(guest, state) || !InsideFurniture(guest))
                << guest.Owner().Name() << " in " << state << " at " << feet.x << ", " << feet.z;
        }
        seated = std::max(seated, seatedNow);
    }
    for (const Ref<Actor>& guest : guests) {
        const std::set<int>& went = states[guest.Get()];
        const int last = Machine(*guest).CurrentStateID();
        // One who has had enough lies crying on the floor for the rest of the evening.
        const bool cries = went.contains(int(ActorStates::ActorLiesCries));
        EXPECT_TRUE(went.size() >= 4 || IsPost(last) || cries) << guest->Owner().Name() << " ended in " << last;
        EXPECT_EQ(went.count(-1), 0u) << guest->Owner().Name() << " was left without a state";
    }
    // The aquarium draws a few of them to tease the shark at its glass or to feed it at the hatch.
    const auto sawTheShark = [&](const Ref<Actor>& guest) {
        const std::set<int>& went = states[guest.Get()];
        return went.contains(int(ActorStates::FunOfShark)) || went.contains(int(ActorStates::SharkFeed));
    };
    EXPECT_GE(std::ranges::count_if(guests, sawTheShark), 3);
    // The sofas fill up.
    EXPECT_GE(seated, 5);
    // Enough mess to keep one cleaner busy: a new one about every half minute.
    fmt::print("Guests made {} messes in ten minutes\n", made);
    EXPECT_GE(made, 14);
    fmt::print("The closest two guests came was {:.3f} m: {}\n", closest, closestPair);
    // Nobody walks into anybody: nobody's feet come inside the 0.3 m that another guest's avoidance keeps round it.
    EXPECT_GT(closest, 0.3f) << closestPair;
    // Across the whole hall, through the dancers, takes up to 45 s; a guest that cannot get there walks for ever.
    EXPECT_LT(longestWalk, 60) << slowest;
}

TEST_F(GuestRoutines, TwoGuestsTalkInTurnsAndPart) {
    const Actor& howard = *Player::Find("Howard").GetComponent<Actor>();
    const Actor& nina = *Player::Find("Nina").GetComponent<Actor>();
    // The player stands by them, at their side, watching.
    player.PlaceAt({-8.35f, 0, 3.7f}, 180);
    player.LookAt(*howard.GetModule<BodyReferencesModule>()->HeadPoint());
    RunFrames(2);
    const auto& logic = Get<ActorConversationLogic>();
    ASSERT_TRUE(logic.IsActorInConversation(howard));
    ASSERT_TRUE(logic.IsActorInConversation(nina));
    std::vector<const Actor*> speakers;
    const Actor* last = nullptr;
    // How far each jaw opens from where it rests, in degrees.
    const auto jaw = [](const Actor& actor) { return actor.GetModule<BodyReferencesModule>()->JawTransform(); };
    const Quat howardRest = jaw(howard)->LocalRotation(), ninaRest = jaw(nina)->LocalRotation();
    float howardOpen = 0, ninaOpen = 0;
    bool pictured = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            howardOpen = Max(howardOpen, Angle(jaw(howard)->LocalRotation(), howardRest));
            ninaOpen = Max(ninaOpen, Angle(jaw(nina)->LocalRotation(), ninaRest));
            const bool howardSpeaks = Talking(howard)->IsTurnActive(), ninaSpeaks = Talking(nina)->IsTurnActive();
            if (!pictured && howardSpeaks && Angle(jaw(howard)->LocalRotation(), howardRest) > 8) {
                pictured = true;
                Player::TakePicture("talking");
            }
            EXPECT_FALSE(howardSpeaks && ninaSpeaks);
            const Actor* now = howardSpeaks ? &howard : ninaSpeaks ? &nina : nullptr;
            if (now && now != last) speakers.push_back(now);
            last = now ? now : last;
            return !Machine(howard).IsState(ActorStates::Talking) && !Machine(nina).IsState(ActorStates::Talking);
        },
        40));
    ASSERT_GE(speakers.size(), 4u);
    for (size_t i = 1; i < speakers.size(); ++i) EXPECT_NE(speakers[i], speakers[i - 1]);
    // Each says its lines with its mouth.
    EXPECT_GT(howardOpen, 5);
    EXPECT_GT(ninaOpen, 5);
    // They part: each walks off to a place of its own, which in a full hall may take a while to come free.
    ASSERT_TRUE(RunUntil([&] { return FlatDistance(Feet(howard), Feet(nina)) > 2; }, 90));
}

}  // namespace
}  // namespace fernwick::test
