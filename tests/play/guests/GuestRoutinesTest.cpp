#include <map>
#include <set>

#include "game/actors/framework/Actor.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/guests/talking/ActorConversationLogic.h"
#include "game/guests/talking/ActorTalkingState.h"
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
    static StateMachineModule& Machine(const Actor& actor) { return *actor.GetModule<StateMachineModule>(); }
    static Vec3 Feet(const Actor& actor) { return actor.MoveableTransform().Position(); }
    static Ref<ActorTalkingState> Talking(const Actor& actor) {
        return Machine(actor).GetStateById(int(ActorStates::Talking)).As<ActorTalkingState>();
    }
};

bool IsWalking(int state) {
    return state == int(ActorStates::GoToObservePoint) || state == int(ActorStates::GoToTypePoint) ||
           state == int(ActorStates::ReturnToFirstState);
}

TEST_F(GuestRoutines, OverTenMinutesEveryGuestGoesThroughItsActivitiesAndNobodyIsStuckOrOutOfTheHall) {
    const std::vector<Ref<Actor>> guests = Guests();
    ASSERT_EQ(guests.size(), 30u);
    std::map<const Actor*, std::set<int>> states;
    std::map<const Actor*, float> walkingSince;
    float longestWalk = 0;
    std::string slowest;
    float closest = Infinity;
    std::string closestPair;
    for (int second = 0; second < 600; ++second) {
        RunSeconds(1);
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
            const Vec3 feet = Feet(guest);
            EXPECT_TRUE(feet.x > -10 && feet.x < 10 && feet.z > -8 && feet.z < 8 && Abs(feet.y) < 0.1f)
                << guest.Owner().Name() << " at " << feet.x << ", " << feet.y << ", " << feet.z;
            for (size_t j = i + 1; j < guests.size(); ++j) {
                const float distance = FlatDistance(feet, Feet(*guests[j]));
                if (distance >= closest) continue;
                closest = distance;
                closestPair = fmt::format("{} in {} and {} in {} at {:.1f}, {:.1f} after {} s", guest.Owner().Name(),
                                          state, guests[j]->Owner().Name(), Machine(*guests[j]).CurrentStateID(),
                                          feet.x, feet.z, second);
            }
        }
    }
    for (const Ref<Actor>& guest : guests) {
        // One who has had enough lies crying on the floor for the rest of the evening.
        if (!states[guest.Get()].contains(int(ActorStates::ActorLiesCries))) {
            EXPECT_GE(states[guest.Get()].size(), 4u) << guest->Owner().Name();
        }
        EXPECT_EQ(states[guest.Get()].count(-1), 0u) << guest->Owner().Name() << " was left without a state";
    }
    // Nobody walks into anybody.
    EXPECT_GT(closest, 0.35f) << closestPair;
    // Across the whole hall, through the dancers, takes up to 45 s; a guest that cannot get there walks for ever.
    EXPECT_LT(longestWalk, 60) << slowest;
}

TEST_F(GuestRoutines, TwoGuestsTalkInTurnsAndPart) {
    const Actor& howard = *Player::Find("Howard").GetComponent<Actor>();
    const Actor& nina = *Player::Find("Nina").GetComponent<Actor>();
    // Only these two are let speak: the voice gate plays a few lines at a time, and the dancers' calls would take
    // them all.
    for (const Ref<Actor>& guest : Guests()) {
        if (guest.Get() != &howard && guest.Get() != &nina) guest->Owner().SetActive(false);
    }
    // The player stands by them, watching.
    player.PlaceAt({-7.2f, 0, 2.6f}, 270);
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
    ASSERT_TRUE(RunUntil(
        [&] {
            howardOpen = Max(howardOpen, Angle(jaw(howard)->LocalRotation(), howardRest));
            ninaOpen = Max(ninaOpen, Angle(jaw(nina)->LocalRotation(), ninaRest));
            const bool howardSpeaks = Talking(howard)->IsTurnActive(), ninaSpeaks = Talking(nina)->IsTurnActive();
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
    // They part: each walks off to a place of its own.
    ASSERT_TRUE(RunUntil([&] { return FlatDistance(Feet(howard), Feet(nina)) > 2; }, 30));
}

}  // namespace
}  // namespace fernwick::test
