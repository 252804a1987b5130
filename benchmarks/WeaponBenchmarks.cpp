#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "FrameSections.h"
#include "Yardstick.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/pipeline/Rendering.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "game/actors/body/freeze/FreezModule.h"
#include "game/actors/body/ragdoll/ActorBone.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/body/shock/ShockerModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/framework/ActorType.h"
#include "game/core/Game.h"
#include "game/grab/grips/GripBase.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/player/hands/FxOnTrigger.h"
#include "game/weapons/balloons/Balloon.h"
#include "game/weapons/balloons/BalloonBullet.h"
#include "game/weapons/explosives/Grenade.h"
#include "game/weapons/fire/FirePistol.h"
#include "game/weapons/guns/BeamGun.h"
#include "play/support/FinishedTutorial.h"
#include "support/AllocationCounter.h"
#include "support/TemporaryFolder.h"

namespace fernwick {
namespace {

using namespace engine;

constexpr float SecondsToSettle = 15;

/// Where the hall's guests stand thickest: the middle of those within six metres of the dance floor's middle.
Vec3 MiddleOfTheCrowd() {
    Vec3 sum;
    int count = 0;
    for (const Ref<Actor>& actor : FindComponents<Actor>()) {
        if (actor->ActorType() != ActorType::Default) continue;
        const Vec3 feet = actor->MoveableTransform().Position();
        if (FlatDistance(feet, Vec3(0, 0, 2)) > 6) continue;
        sum += feet;
        ++count;
    }
    return count ? Vec3(sum.x / float(count), 0, sum.z / float(count)) : Vec3(0, 0, 2);
}

/// Times each frame into the given list, in yardsticks of the same run at the end.
double InYardsticks(const benchmark::State& state, const std::vector<double>& seconds, double frame) {
    const double mean = std::reduce(seconds.begin(), seconds.end()) / static_cast<double>(seconds.size());
    return state.counters.at("yardsticks") * frame / mean;
}

/// With FERNWICK_FRAME_SECTIONS set, what each step of the frame loop took in the frames that it records, summed.
struct Sections {
    static void Time(Phase phase, std::string_view tag, double seconds) {
        Sections& sections = Of();
        if (!sections.recording) return;
        sections.seconds[fmt::format("{} {}", int(phase), tag.empty() ? "hooks" : tag)] += seconds;
    }
    static Sections& Of() {
        static Sections sections;
        return sections;
    }
    /// The longest steps first.
    void Write(const char* title) const {
        std::vector<std::pair<double, std::string>> order;
        for (const auto& [tag, time] : seconds) order.emplace_back(time, tag);
        std::ranges::sort(order, std::greater{});
        std::fprintf(stderr, "%s\n", title);
        for (size_t i = 0; i < std::min<size_t>(order.size(), 8); ++i)
            std::fprintf(stderr, "  %.2f ms %s\n", 1000 * order[i].first, order[i].second.c_str());
    }
    std::map<std::string, double> seconds;
    bool recording = false;
};

/// The frames of the second after the blast go through a function of their own, so that a profiler can take them
/// alone (`--toggle-collect='*StepTheSecondAfter*'`), and so do the blast's and those before it.
[[gnu::noipa]] void StepTheSecondAfter(Engine& engine) { engine.Step(); }
[[gnu::noipa]] void StepToTheBlast(Engine& engine) { engine.Step(); }

/// The grenade among the hall's thirty guests as the club's evening goes on: armed and let go in the middle of the
/// crowd, it blows five seconds later. Timed from a little before the blast to a second after it: the counters are
/// the blast's frame and the mean of the second after it, in yardsticks, and how many guests it reached.
void ClubGrenade(benchmark::State& state) {
    const test::TemporaryFolder saves;
    test::SaveFinishedTutorial(saves.Path());
    Engine engine({.manualClock = true, .dataFolder = saves.Path()});
    Scenes::Start("MainScene");
    Scenes::Find("Player/Janitor")->SetPosition({-2, 0, -3});
    while (Time::SinceSceneLoad() < SecondsToSettle) engine.Step();

    SceneObject& object = *Scenes::Find("Cases/Bowling/Reward");
    Grenade& grenade = *object.GetComponent<Grenade>();
    Pickup& pickup = *object.GetComponent<Pickup>();
    pickup.Body()->Teleport({MiddleOfTheCrowd() + Vec3(0, 0.1f, 0), IdentityRotation});
    grenade.ArmPin();
    pickup.MainGrip()->OnUngrab(false);
    // Up to a fifth of a second before the fuse runs out.
    const float letGo = Time::Unscaled();
    while (Time::Unscaled() - letGo < 4.8f) engine.Step();

    std::vector<double> seconds;
    seconds.reserve(static_cast<size_t>(state.max_iterations));
    int blastFrame = -1;
    const bool sections = std::getenv("FERNWICK_FRAME_SECTIONS") != nullptr;
    if (sections) engine.Loop().SetStepTimer(&Sections::Time);
    bench::MeasureInYardsticks(
        state,
        [&] {
            const bool before = grenade.IsExploded();
            // The blast's own frame is the one whose steps are summed, and then the second after it.
            const int sinceBlast = blastFrame < 0 ? -1 : static_cast<int>(seconds.size()) - blastFrame;
            Sections::Of().recording = sections && (!before || sinceBlast <= 60);
            const auto start = std::chrono::steady_clock::now();
            if (!before) {
                StepToTheBlast(engine);
            } else if (sinceBlast > 0 && sinceBlast <= 60) {
                StepTheSecondAfter(engine);
            } else {
                engine.Step();
            }
            Sections::Of().recording = false;
            if (sections && !before && grenade.IsExploded()) {
                Sections::Of().Write("the blast's frame:");
                Sections::Of().seconds.clear();
            }
            if (sections && !before && !grenade.IsExploded()) Sections::Of().seconds.clear();
            if (sections && sinceBlast == 60) Sections::Of().Write("the second after it, summed:");
            seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            if (!before && grenade.IsExploded()) blastFrame = static_cast<int>(seconds.size()) - 1;
        },
        [] {});
    if (sections) engine.Loop().SetStepTimer(nullptr);
    if (blastFrame < 0 || blastFrame + 61 > static_cast<int>(seconds.size())) {
        state.SkipWithError("the blast and the second after it were not all timed");
        return;
    }
    const auto after = seconds.begin() + blastFrame + 1;
    const double nextSecond = std::reduce(after, after + 60) / 60;
    state.counters["blast"] = InYardsticks(state, seconds, seconds[static_cast<size_t>(blastFrame)]);
    state.counters["nextSecond"] = InYardsticks(state, seconds, nextSecond);
}
BENCHMARK(ClubGrenade)->Unit(benchmark::kMillisecond)->Iterations(90)->UseRealTime();

/// The flame gun held on the crowd on the dance floor for five seconds (`fire:1`), or only held there (`fire:0`): the
/// mean frame in yardsticks, and the heap allocations a frame, so that the two tell what the flame itself costs.
void ClubFlameGun(benchmark::State& state) {
    const test::TemporaryFolder saves;
    test::SaveFinishedTutorial(saves.Path());
    Engine engine({.manualClock = true, .dataFolder = saves.Path()});
    Scenes::Start("MainScene");
    SceneObject& player = *Scenes::Find("Player/Janitor");
    player.SetPosition({-2, 0, -3});
    while (Time::SinceSceneLoad() < SecondsToSettle) engine.Step();

    SceneObject& object = *Scenes::Find("Props/Janitor/FlameGun1");
    Scenes::Services().Resolve<HandsGrabber>()->Grab(object.GetComponent<Pickup>().Get(), true);
    FirePistol& gun = *object.GetComponent<FirePistol>();
    // Facing the crowd, the flame level at the height of their bodies.
    const Vec3 toCrowd = MiddleOfTheCrowd() - player.Position();
    player.SetWorldPose({player.Position(), Euler(0, std::atan2(toCrowd.x, toCrowd.z) * RadToDeg, 0)});
    const bool firing = state.range(0) != 0;
    engine.Step();
    // And its jet, which the player's trigger plays with the flame.
    if (firing) {
        gun.OnTriggerPressed();
        object.GetComponent<FxOnTrigger>()->OnPressed();
    }
    // FERNWICK_TRACE_ALLOCATIONS=1 writes the stack of each allocation of the main thread in two frames, a second into
    // the flame, to standard error.
    if (std::getenv("FERNWICK_TRACE_ALLOCATIONS")) {
        for (int frame = 0; frame < 60; ++frame) engine.Step();
        const test::AllocationTrace trace;
        for (int frame = 0; frame < 2; ++frame) engine.Step();
    }

    // The jet's particles, its flame and its embers, summed over the timed frames: what its look costs the frame.
    const ParticleSystem& flame = *object.Find("Trunk/Muzzle/Jet")->GetComponent<ParticleSystem>();
    const ParticleSystem& embers = *object.Find("Trunk/Muzzle/Jet/Embers")->GetComponent<ParticleSystem>();
    size_t particles = 0;
    size_t allocations = 0;
    const bool sections = std::getenv("FERNWICK_FRAME_SECTIONS") != nullptr;
    if (sections) engine.Loop().SetStepTimer(&Sections::Time);
    // As many untimed frames after each of the yardstick's bursts in every run, so that every run times the same
    // frames.
    constexpr int WarmUpFrames = 10;
    bench::MeasureInYardsticks(
        state,
        [&] {
            const test::AllocationCounter frame;
            Sections::Of().recording = sections;
            engine.Step();
            Sections::Of().recording = false;
            allocations += frame.Count();
            particles += static_cast<size_t>(flame.ParticleCount() + embers.ParticleCount());
        },
        [&] { engine.Step(); }, WarmUpFrames);
    if (sections) {
        engine.Loop().SetStepTimer(nullptr);
        Sections::Of().Write("the timed frames, summed:");
    }
    // The club's frame draws no picture: the player's view is drawn once more, after the timed frames, to count its
    // draws with the flame in it.
    engine.SetDrawsMainCamera(true);
    engine.Step();
    state.counters["draws"] = Rendering::Stats().draws;
    engine.SetDrawsMainCamera(false);
    state.counters["firing"] = gun.IsFireActive() ? 1 : 0;
    state.counters["allocationsPerFrame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["jetParticles"] = static_cast<double>(particles) / static_cast<double>(state.iterations());
}
BENCHMARK(ClubFlameGun)->ArgName("fire")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();

/// The guns' busiest evening on the dance floor: the laser held on a guest, eight balloons up (two on a guest, the rest
/// on loose things about the hall), three guests frozen and one shocked. The mean frame in yardsticks, the 99th
/// percentile, the heap allocations a frame, and how many guests were frozen and shocked in the frames, on average.
void ClubGuns(benchmark::State& state) {
    const test::TemporaryFolder saves;
    test::SaveFinishedTutorial(saves.Path());
    Engine engine({.manualClock = true, .dataFolder = saves.Path()});
    Scenes::Start("MainScene");
    SceneObject& player = *Scenes::Find("Player/Janitor");
    player.SetPosition({-2, 0, -3});
    while (Time::SinceSceneLoad() < SecondsToSettle) engine.Step();

    // The hall's guests nearest the dance floor, nearest first.
    std::vector<Ref<Actor>> guests;
    for (const Ref<Actor>& actor : FindComponents<Actor>())
        if (actor->ActorType() == ActorType::Default && actor->TryGetModule<FreezModule>()) guests.push_back(actor);
    const Vec3 middle = MiddleOfTheCrowd();
    std::ranges::sort(guests, [&](const Ref<Actor>& a, const Ref<Actor>& b) {
        return FlatDistance(a->MoveableTransform().Position(), middle) <
               FlatDistance(b->MoveableTransform().Position(), middle);
    });
    if (guests.size() < 5) {
        state.SkipWithError("fewer than five guests by the dance floor");
        return;
    }

    // Two balloons on the first guest's chest, six on loose things that lie nearest the crowd but not at the player's
    // feet: a balloon that rose from there would cross the laser's beam and be popped before the timed frames.
    PickupPooling& pool = *Scenes::Services().Resolve<PickupPooling>();
    const auto tie = [&](RigidBody& body) {
        const Ref<PickupPoolingItem> item = pool.TryGet(PickupTypes::Named("BalloonBullet"), true);
        const Ref<BalloonBullet> dart = item ? item->Owner().GetComponent<BalloonBullet>() : nullptr;
        if (!dart) return false;
        dart->Initialize();
        dart->Owner().SetPosition(body.Position() + Vec3(0, 0.3f, 0));
        dart->OnShoot(Vector::Down * 0.05f);
        return true;
    };
    int balloons = 0;
    const Ref<RagdollModule> ragdoll = guests[0]->GetModule<RagdollModule>();
    for (int i = 0; i < 2 && ragdoll && !ragdoll->Bones().empty(); ++i)
        if (const Ref<RigidBody> bone = ragdoll->Bones()[1]->RigidBody()) balloons += tie(*bone);
    std::vector<Ref<Pickup>> loose;
    for (const Ref<Pickup>& pickup : FindComponents<Pickup>())
        if (pickup->RigidbodyRoot() && !pickup->IsPoolInstantiated() && pickup->Mass() < 1.5f &&
            !pickup->Owner().GetComponentInParent<Actor>() &&
            FlatDistance(pickup->Owner().Position(), player.Position()) > 1.5f)
            loose.push_back(pickup);
    std::ranges::sort(loose, [&](const Ref<Pickup>& a, const Ref<Pickup>& b) {
        return FlatDistance(a->Owner().Position(), middle) < FlatDistance(b->Owner().Position(), middle);
    });
    for (size_t i = 0; i < loose.size() && balloons < 8; ++i) balloons += tie(*loose[i]->RigidbodyRoot());
    // The darts fly into what they are tied to.
    for (int frame = 0; frame < 30; ++frame) engine.Step();

    // Three frozen, one shocked, and the laser on the fifth. Each is frozen again only once its ice has gone, and
    // shocked again once the shock is over, as a player would: the ray and the jab in every frame restarted their
    // timers and froze a guest again in the middle of the fall that his thaw began.
    const auto freezeAndShock = [&] {
        for (size_t i = 1; i <= 3; ++i) {
            FreezModule& freeze = *guests[i]->GetModule<FreezModule>();
            if (!freeze.IsFullyFreezed()) freeze.Freeze();
        }
        ShockerModule& shocker = *guests[4]->GetModule<ShockerModule>();
        if (!shocker.IsShocking()) shocker.Shock();
    };
    SceneObject& laser = *Scenes::Find("Props/Janitor/LaserGun1");
    Scenes::Services().Resolve<HandsGrabber>()->Grab(laser.GetComponent<Pickup>().Get(), true);
    const auto aim = [&] {
        const Vec3 to = guests[4]->MoveableTransform().Position() - player.Position();
        player.SetWorldPose({player.Position(), Euler(0, std::atan2(to.x, to.z) * RadToDeg, 0)});
    };
    aim();
    engine.Step();
    laser.GetComponent<BeamGun>()->OnPressed();
    for (int frame = 0; frame < 90; ++frame) {
        freezeAndShock();
        aim();
        engine.Step();
    }
    int tied = 0;
    for (const Ref<Balloon>& balloon : FindComponents<Balloon>()) tied += balloon->IsConnected() && balloon->IsCanFly();
    // FERNWICK_TRACE_ALLOCATIONS=1 writes the stack of each allocation of the main thread in the timed frames to
    // standard error, which makes them slower.
    const bool traces = std::getenv("FERNWICK_TRACE_ALLOCATIONS") != nullptr;

    // FERNWICK_FRAME_SECTIONS=FILE writes what the slowest frames in a hundred spent their time on to standard error,
    // and every timed frame's steps to FILE.
    const char* sectionsFile = std::getenv("FERNWICK_FRAME_SECTIONS");
    bench::FrameSections& sections = bench::FrameSections::Of();
    if (sectionsFile) engine.Loop().SetStepTimer(&bench::FrameSections::Time);

    std::vector<double> seconds;
    seconds.reserve(static_cast<size_t>(state.max_iterations));
    size_t allocations = 0;
    double frozen = 0, shocked = 0;
    // Untimed frames after each of the yardstick's bursts, as many in every run, so that every run times the same
    // frames of the evening and the percentile is of the timed ones alone.
    constexpr int WarmUpFrames = 10;
    bench::MeasureInYardsticks(
        state,
        [&] {
            freezeAndShock();
            aim();
            std::optional<test::AllocationTrace> trace;
            if (traces) trace.emplace();
            const test::AllocationCounter frame;
            if (sectionsFile) sections.BeginFrame();
            const auto start = std::chrono::steady_clock::now();
            engine.Step();
            seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            if (sectionsFile) sections.EndFrame();
            allocations += frame.Count();
            for (size_t i = 1; i <= 3; ++i) frozen += guests[i]->GetModule<FreezModule>()->IsFullyFreezed();
            shocked += guests[4]->GetModule<ShockerModule>()->IsShocking();
        },
        [&] {
            freezeAndShock();
            aim();
            engine.Step();
        },
        WarmUpFrames);
    if (sectionsFile) {
        engine.Loop().SetStepTimer(nullptr);
        sections.Write(seconds);
        sections.WriteTable(seconds, sectionsFile);
    }
    bench::ReportPercentile99(state, seconds);
    const auto perFrame = [&](double count) { return count / static_cast<double>(seconds.size()); };
    state.counters["balloons"] = tied;
    state.counters["frozen"] = perFrame(frozen);
    state.counters["shocked"] = perFrame(shocked);
    state.counters["allocationsPerFrame"] = perFrame(static_cast<double>(allocations));
}
BENCHMARK(ClubGuns)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();

}  // namespace
}  // namespace fernwick
