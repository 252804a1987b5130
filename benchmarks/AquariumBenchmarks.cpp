#include <benchmark/benchmark.h>

#include "Yardstick.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "game/actors/body/ragdoll/ActorBone.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/framework/ActorType.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/aquarium/guests/SharkHeadZoneModule.h"
#include "game/core/Game.h"
#include "game/spatial/activity/ObjectActivityController.h"
#include "play/support/FinishedTutorial.h"
#include "support/TemporaryFolder.h"

namespace fernwick {
namespace {

using namespace engine;

constexpr float SecondsToSettle = 15;
const Vec3 IntoTheWater{-11.4f, 1.9f, -1.2f};

/// The guest of the hall who stands nearest the tank, knocked out and dropped into the water by its hips.
Actor* GuestIntoTheWater() {
    Actor* nearest = nullptr;
    float best = Infinity;
    for (const Ref<Actor>& actor : FindComponents<Actor>()) {
        if (actor->ActorType() != ActorType::Default || !actor->TryGetModule<SharkHeadZoneModule>()) continue;
        const float distance = FlatDistance(actor->MoveableTransform().Position(), Vec3(-10, 0, 0));
        if (distance < best) best = distance, nearest = actor.Get();
    }
    if (!nearest) return nullptr;
    nearest->GetModule<StateMachineModule>()->ChangeState(ActorStates::Knockout);
    return nearest;
}

void DropIntoTheWater(Actor& guest) {
    const auto bones = guest.GetModule<RagdollModule>()->Bones();
    const Vec3 offset = Vec3(-11.3f, 1.45f, -1.6f) - bones.front()->RigidBody()->Position();
    for (const Ref<ActorBone>& bone : bones) {
        const Ref<RigidBody> body = bone->RigidBody();
        body->SetPosition(body->Position() + offset);
        body->SetVelocity({});
    }
}

/// The club's frame with the player before the tank's glass, looking in, while the shark hunts: a steak is dropped
/// into the water again whenever it has been eaten, and a knocked-out guest floats there. With `shark` 0 the shark is
/// not in the tank, so that what it costs is the difference between the two. With `away` 1 the player stands across
/// the hall, out of reach, where the shark sleeps as it swims. The mean frame in yardsticks; "bites" and "meals"
/// count what the shark did while it was timed, and "asleep" is 1 when it slept throughout.
void SharkSwim(benchmark::State& state) {
    const test::TemporaryFolder saves;
    test::SaveFinishedTutorial(saves.Path());
    Engine engine({.manualClock = true, .dataFolder = saves.Path()});
    Scenes::Start("MainScene");
    const bool shark = state.range(0) != 0;
    if (!shark) {
        Scenes::Find("Club/Aquarium/Shark")->SetActive(false);
        Scenes::Find("Club/Aquarium/SharkMind")->SetActive(false);
    }
    const bool away = state.range(1) != 0;
    SceneObject& player = *Scenes::Find("Player/Janitor");
    player.SetWorldPose(away ? Pose{{4, 0, -2}, Euler(0, 90, 0)} : Pose{{-8.6f, 0, -0.9f}, Euler(0, 270, 0)});
    while (Time::SinceSceneLoad() < SecondsToSettle) engine.Step();

    Actor* guest = GuestIntoTheWater();
    for (int i = 0; i < 20; ++i) engine.Step();
    if (guest) DropIntoTheWater(*guest);
    SceneObject& steak = *Scenes::Find("Club/Aquarium/Steak");
    const Ref<RigidBody> meat = steak.GetComponent<RigidBody>();
    const auto dropSteak = [&] {
        steak.SetActive(true);
        meat->SetPosition(IntoTheWater);
        meat->SetVelocity({});
    };
    dropSteak();
    SharkHeadZoneModule* teeth = guest ? guest->TryGetModule<SharkHeadZoneModule>().Get() : nullptr;
    int bites = 0, meals = 0;
    const Ref<ObjectActivityController> sleep =
        shark ? Scenes::Find("Club/Aquarium/Shark")->GetComponent<ObjectActivityController>() : nullptr;
    bool asleep = bool(sleep);
    bench::MeasureInYardsticks(state, [&] {
        const bool biting = teeth && teeth->IsBiteActive();
        engine.Step();
        asleep &= sleep && !sleep->IsActive();
        if (teeth && !biting && teeth->IsBiteActive()) ++bites;
        if (!steak.IsActive()) {
            ++meals;
            dropSteak();
        }
    });
    state.counters["bites"] = bites;
    state.counters["meals"] = meals;
    state.counters["asleep"] = asleep;
}
BENCHMARK(SharkSwim)
    ->ArgNames({"shark", "away"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600)
    ->UseRealTime();

}  // namespace
}  // namespace fernwick
