#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "FrameSections.h"
#include "Yardstick.h"
#include "app/microphone/FileMicrophone.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/audio/clips/AudioClip.h"
#include "engine/audio/mixer/Mixer.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/render/pipeline/Camera.h"
#include "engine/render/pipeline/Rendering.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scenes.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/states/StateBase.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/club/dj/DJDesk.h"
#include "game/club/microphone/MicrophoneDeviceService.h"
#include "game/club/microphone/MicrophoneLogic.h"
#include "game/core/Game.h"
#include "game/core/records/DeviceTierConfig.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/guests/messes/ActorToiletStates.h"
#include "game/guests/stage/PlayerPerformanceReactionLogic.h"
#include "game/messes/cockroaches/CockroachesLogic.h"
#include "game/messes/hands/FaucetSystem.h"
#include "game/messes/hands/HandDryer.h"
#include "game/messes/posters/PostersLogic.h"
#include "game/messes/scraper/ScrapperCleanablesLogic.h"
#include "game/messes/scraper/ScrapperCleanblesManager.h"
#include "game/messes/toilets/Toilet.h"
#include "game/props/smoking/Cigarette.h"
#include "game/props/trays/IServable.h"
#include "game/props/trays/ServTray.h"
#include "game/quests/core/QuestSystem.h"
#include "game/quests/givers/QuestContainerModule.h"
#include "game/visuals/features/PipelineFeatureToggler.h"
#include "game/weapons/drum/RotateDrumActorContainer.h"
#include "game/weapons/polaroid/Polaroid.h"
#include "play/support/FinishedTutorial.h"
#include "support/AllocationCounter.h"
#include "support/TemporaryFolder.h"
#include "support/input/FakeInput.h"

namespace fernwick {
namespace {

/// Where the most is drawn, as ClubWorstView found it with the crowd in: the hall seen from its south-east corner,
/// just outside the janitor's door.
constexpr Vec3 BusiestView{7, 0, -7};
constexpr float BusiestViewHeading = 315;

/// The processor time that the software renderer's own threads have had, from the system's account of each thread of
/// the process: with two of them the frame waits for their pixels, and this is that work, which a busy machine sways
/// far less than the wall clock.
double RendererThreadsSeconds() {
    double seconds = 0;
    for (const auto& thread : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(thread.path() / "comm");
        std::string name;
        if (!std::getline(comm, name) || !name.starts_with("llvmpipe")) continue;
        std::ifstream stat(thread.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // After the name in brackets, eleven fields come before the ticks in user and in system mode.
        std::istringstream fields(line.substr(line.rfind(')') + 1));
        std::string skipped;
        for (int field = 0; field < 11; ++field) fields >> skipped;
        double user = 0;
        double system = 0;
        fields >> user >> system;
        seconds += (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    return seconds;
}

/// Has the boss give out his first quest as though the player had walked up to him.
void LaunchFirstQuest(Engine& engine) {
    engine.Step();
    const Ref<SceneObject> giver = Scenes::Find("Actors/Owner/Boss/Giver");
    QuestContainerModule& container = *giver->GetComponent<QuestContainerModule>();
    Scenes::Services().Resolve<QuestSystem>()->DebugTrySetActiveQuest(container, *container.Quests().front());
}

/// The restroom at its busiest: the two of the evening's guests nearest the toilets whose visits are to a toilet go
/// there now, and each goes again whenever its visit is over, so that both seats are taken for most of the run; every
/// frame the first toilet is flushed again once its flush is over, the three taps run and both dryers blow. The pipe
/// pours from the joint knocked out as the club opened.
/// The player's toys at work on the dance floor: the instant camera in the hand with its live view on, the x-ray
/// glasses' pass on, and a turntable under three of the dancers, turning just slowly enough to keep them on it. The
/// club's frame draws no picture, so the draws are counted apart before the timed frames: the player's view alone, the
/// whole frame with the toys at work (the player's view with the camera in the hand and the x-ray pass, and the live
/// view), what the x-ray pass adds to it, and the live view by itself, drawn from the camera's lens at its own size.
class GadgetsInUse {
public:
    /// Radians a second, below the speed that throws its riders off.
    static constexpr float DrumSpeed = 0.08f;

    explicit GadgetsInUse(Engine& engine) {
        // The turntable where the dancer nearest the player dances, and the next two nearest beside him on it.
        std::vector<Ref<Actor>> dancers;
        for (const Ref<Actor>& actor : FindComponents<Actor>()) {
            const Ref<StateMachineModule> machine = actor->TryGetModule<StateMachineModule>();
            if (machine && machine->IsState(ActorStates::IdleDance)) dancers.push_back(actor);
        }
        const Vec3 player = Scenes::Find("Player/Janitor")->Position();
        std::ranges::sort(dancers, {}, [&](const Ref<Actor>& actor) {
            return FlatDistance(actor->MoveableTransform().Position(), player);
        });
        dancers.resize(std::min<size_t>(dancers.size(), 3));
        const Vec3 place =
            dancers.empty() ? player + Vec3(0, 0, 2) : Flat(dancers.front()->MoveableTransform().Position());
        SceneObject& drum = Instantiate(Prefab::FromData(Data::Parse(
            fmt::format(R"({{"prefab": "prefabs/weapons/drum", "position": [{}, -0.02, {}]}})", place.x, place.z))));
        _plate = drum.Find("Plate")->GetComponent<ArticulationBody>();
        _riders = drum.Find("Plate")->GetComponent<RotateDrumActorContainer>();
        _place = place;
        _dancers = dancers;
        PutDancersOn();

        engine.SetDrawsMainCamera(true);
        engine.Step();
        _mainViewDraws = Rendering::Stats().draws;
        const Ref<Polaroid> camera = FindComponent<Polaroid>();
        _camera = camera;
        if (camera) Scenes::Services().Resolve<HandsGrabber>()->Grab(camera->Pickup().Get(), true);
        engine.Step();
        engine.Step();
        const int withCamera = Rendering::Stats().draws;
        PipelineFeatureToggler::SetFeatureActive("XRayRenderObjects", true);
        engine.Step();
        _toysFrameDraws = Rendering::Stats().draws;
        _xRayDraws = _toysFrameDraws - withCamera;
        if (const Ref<Camera> lens = camera ? camera->Owner().GetComponentInChildren<Camera>() : nullptr) {
            const int side = camera->LiveView()->Width();
            Rendering::Picture(*lens, {side, side});
            _liveViewDraws = Rendering::Stats().draws;
        }
        engine.SetDrawsMainCamera(false);
        Keep();
    }

    void Keep() {
        if (_plate) _plate->SetAngularVelocity({0, DrumSpeed, 0});
        // They would dance off the plate within the minute: each is put back on it as soon as he has stepped off.
        PutDancersOn();
        if (_riders) _mostRiders = std::max(_mostRiders, _riders->RiderCount());
    }

    void Report(benchmark::State& state) const {
        state.counters["liveViewOn"] = _camera && _camera->IsLiveViewOn();
        state.counters["liveViewDraws"] = _liveViewDraws;
        state.counters["mainViewDraws"] = _mainViewDraws;
        state.counters["toysFrameDraws"] = _toysFrameDraws;
        state.counters["xRayDraws"] = _xRayDraws;
        state.counters["ridersAtMost"] = _mostRiders;
        state.counters["ridersAtEnd"] = _riders ? _riders->RiderCount() : 0;
    }

private:
    /// Each of the three at his own spot of the plate, the first at its middle, unless he stands on it already.
    void PutDancersOn() {
        for (size_t i = 0; i < _dancers.size(); ++i) {
            if (!_dancers[i]) continue;
            const Vec3 spot = _place + Euler(0, 120.0f * float(i), 0) * Vec3(0, 0, i == 0 ? 0 : 0.45f);
            if (FlatDistance(_dancers[i]->MoveableTransform().Position(), _place) > 0.6f)
                _dancers[i]->MoveableTransform().SetPosition(spot);
        }
    }

    Vec3 _place;
    std::vector<Ref<Actor>> _dancers;
    Ref<Polaroid> _camera;
    Ref<ArticulationBody> _plate;
    Ref<RotateDrumActorContainer> _riders;
    int _mainViewDraws = 0;
    int _toysFrameDraws = 0;
    int _xRayDraws = 0;
    int _liveViewDraws = 0;
    int _mostRiders = 0;
};

class BusyRestroom {
public:
    BusyRestroom() {
        std::vector<Ref<StateMachineModule>> visitors;
        for (const Ref<ActorStartPoopState>& visit : FindComponents<ActorStartPoopState>()) {
            const Ref<Actor> guest = visit->GetComponentInParent<Actor>();
            const Ref<StateMachineModule> machine = guest ? guest->TryGetModule<StateMachineModule>() : nullptr;
            if (machine) visitors.push_back(machine);
        }
        // A guest who sits a few seconds and one who is still on the way would seldom sit at once.
        const auto toToilets = [](const Ref<StateMachineModule>& machine) {
            return FlatDistance(machine->GetComponentInParent<Actor>()->MoveableTransform().Position(), Toilets);
        };
        std::ranges::sort(visitors, {}, toToilets);
        visitors.resize(std::min<size_t>(visitors.size(), 2));
        _visitors = std::move(visitors);
        _toilet = Scenes::Find("Club/Restroom/Toilet1")->GetComponent<Toilet>();
        for (const char* sink : {"Club/Restroom/Sink1", "Club/Restroom/Sink2", "Club/Restroom/Sink3"})
            _taps.push_back(Scenes::Find(sink)->GetComponentInChildren<FaucetSystem>());
        for (const char* dryer : {"Club/Restroom/Dryer1", "Club/Restroom/Dryer2"})
            _dryers.push_back(Scenes::Find(dryer)->GetComponent<HandDryer>());
        Keep();
    }

    void Keep() const {
        for (const Ref<StateMachineModule>& machine : _visitors) {
            // Not one who has been knocked down or is fighting: that goes on as it would.
            if (!machine || machine->IsState(ActorStates::StartPoop) || machine->IsCurrentStateHighPriority() ||
                machine->IsInAggroState())
                continue;
            machine->ChangeState(ActorStates::StartPoop);
        }
        if (!_toilet->IsFlushing()) _toilet->Flush();
        for (const Ref<FaucetSystem>& tap : _taps) {
            if (!tap->IsFlowing()) tap->ActivateFlow();
        }
        for (const Ref<HandDryer>& dryer : _dryers) {
            if (!dryer->IsActive()) dryer->ActivateDry();
        }
    }

    static int Seated() {
        int seated = 0;
        for (const Ref<Actor>& actor : FindComponents<Actor>()) {
            if (actor->GetTemp(ActorTempValues::IsSeated) && actor->MoveableTransform().Position().z < -12.8f) ++seated;
        }
        return seated;
    }

private:
    /// The middle of the restroom's row of toilets.
    static constexpr Vec3 Toilets{-7.8f, 0, -12.9f};

    std::vector<Ref<StateMachineModule>> _visitors;
    Ref<Toilet> _toilet;
    std::vector<Ref<FaucetSystem>> _taps;
    std::vector<Ref<HandDryer>> _dryers;
};

/// The evening's smoke, meals and rounds all under way at once: the waitress on her rounds between the bar's service
/// end and the lounge's tables, Nico and Iggy smoking in the smoking room and Buck where he stands, Perry with the
/// west booth's hookah, and Olga and Morticia at their meals in the booths. Whoever is done with it is sent to it again
/// at once, so that each is at it again and again through the run, and `Keep` counts the frames in which each one is:
/// the run fails unless all were at it together as the quiet second began and each was at it after it. On the
/// waitress's tray, what she carries must be held still on it and left out of the simulation, every frame.
class ServingEvening {
public:
    ServingEvening() {
        for (const auto& [name, state] :
             {std::pair{"Nico", ActorStates::SmokeInSmokeRoom}, std::pair{"Iggy", ActorStates::SmokeInSmokeRoom},
              std::pair{"Buck", ActorStates::IdleSmoker}}) {
            Guest& smoker = Add(name, state, false);
            smoker.hand = smoker.actor->Owner().Find("Body/**/RightHold");
            smoker.holds = smoker.actor->TryGetModule<PickupHoldModule>();
        }
        Add("Perry", ActorStates::IdleHookahSitSofa, true);
        Add("Olga", ActorStates::IdleEaterSit, true);
        Add("Morticia", ActorStates::IdleEaterSit, true);
        const Ref<SceneObject> waitress = Scenes::Find("Actors/Crowd/Guests/Waitress");
        if (waitress) {
            _waitress = waitress->GetComponent<Actor>();
            _waitressMachine = _waitress->TryGetModule<StateMachineModule>();
            _waitressHolds = _waitress->TryGetModule<PickupHoldModule>();
            _trayPoint = waitress->Find("Body/TrayPoint");
        }
    }

    /// Whether every one of them is at it in this frame.
    bool AllAtIt() const {
        return IsWorking() && std::ranges::all_of(_guests, [](const Guest& guest) { return guest.AtIt(); });
    }

    /// Sends each one back to it who has finished, and counts who is at it now, and whether what the waitress
    /// carries is left to the physics.
    void Keep(bool counting) {
        for (Guest& guest : _guests) {
            if (!guest.machine) continue;
            const bool atIt = guest.AtIt();
            if (counting && atIt) ++guest.framesAtIt;
            if (guest.machine->IsState(guest.state)) continue;
            // Not one who has been knocked down or is fighting: that goes on as it would.
            if (guest.machine->IsCurrentStateHighPriority() || guest.machine->IsInAggroState()) continue;
            // A seated guest is brought back to it from the idle sitting that follows it: stood up, a sitter might
            // walk to another sofa than his own.
            if (guest.seated && !guest.machine->IsState(ActorStates::IdleSitting)) continue;
            guest.machine->SetActivityStateIndex(guest.activityIndex);
            guest.machine->CurrentActicityState();
        }
        if (!counting) return;
        ++_frames;
        if (IsWorking()) ++_waitressFramesAtIt;
        const Ref<ServTray> tray = CarriedTray();
        if (!tray || tray->ServItems().empty()) return;
        ++_carriedTrayFrames;
        for (const Ref<IServable>& item : tray->ServItems()) {
            const Ref<Pickup> pickup = item ? item->Transform().GetComponent<Pickup>() : nullptr;
            const Ref<RigidBody> body = pickup ? pickup->RigidbodyRoot() : nullptr;
            if (body && body->IsDynamic()) {
                ++_looseTrayItemFrames;
                break;
            }
        }
    }

    /// What is missing, if they were not all at it together.
    std::string Missing() const {
        std::string missing = IsWorking() ? "" : "Waitress";
        for (const Guest& guest : _guests) {
            if (!guest.AtIt()) missing += (missing.empty() ? "" : ", ") + guest.name;
        }
        return missing;
    }

    void Report(benchmark::State& state) const {
        const auto share = [&](int frames) { return _frames > 0 ? double(frames) / double(_frames) : 0.0; };
        state.counters["Waitress"] = share(_waitressFramesAtIt);
        for (const Guest& guest : _guests) state.counters[guest.name] = share(guest.framesAtIt);
        state.counters["trayCarried"] = share(_carriedTrayFrames);
        state.counters["trayItemsLoose"] = _looseTrayItemFrames;
        if (_looseTrayItemFrames > 0)
            state.SkipWithError("something on the carried tray was left to the physics");
        else if (_carriedTrayFrames == 0)
            state.SkipWithError("the waitress never carried a laden tray");
        for (const Guest& guest : _guests) {
            if (guest.framesAtIt == 0) state.SkipWithError(fmt::format("{} was never at it", guest.name).c_str());
        }
    }

private:
    struct Guest {
        std::string name;
        ActorStates state;
        bool seated = false;
        Ref<Actor> actor;
        Ref<StateMachineModule> machine;
        int activityIndex = 0;
        // A smoker's: where the cigarette is held.
        Ref<SceneObject> hand;
        Ref<PickupHoldModule> holds;
        int framesAtIt = 0;

        /// In its state, and a smoker with a lit cigarette in its fingers.
        bool AtIt() const {
            if (!machine || !machine->IsState(state)) return false;
            if (!hand) return true;
            const Ref<PickupPoolingItem> held = holds ? holds->ItemAt(*hand) : nullptr;
            const Ref<Cigarette> cigarette = held ? held->GetComponent<Cigarette>() : nullptr;
            return cigarette && cigarette->IsFireActive();
        }
    };

    Guest& Add(const char* name, ActorStates state, bool seated) {
        Guest& guest = _guests.emplace_back(Guest{.name = name, .state = state, .seated = seated});
        const Ref<SceneObject> owner = Scenes::Find(fmt::format("Actors/Crowd/Guests/{}", name));
        guest.actor = owner ? owner->GetComponent<Actor>() : nullptr;
        guest.machine = guest.actor ? guest.actor->TryGetModule<StateMachineModule>() : nullptr;
        if (!guest.machine) return guest;
        const std::vector<Ref<StateBase>>& activities = guest.machine->ActiveStates();
        for (size_t i = 0; i < activities.size(); ++i) {
            if (activities[i] && activities[i]->StateID() == state) guest.activityIndex = static_cast<int>(i);
        }
        return guest;
    }

    bool IsWorking() const {
        return _waitressMachine && (_waitressMachine->IsState(ActorStates::GarconJobOnBarmen) ||
                                    _waitressMachine->IsState(ActorStates::GarconFromBarmen) ||
                                    _waitressMachine->IsState(ActorStates::GarconJob) ||
                                    _waitressMachine->IsState(ActorStates::GarconToBarmen));
    }

    Ref<ServTray> CarriedTray() const {
        const Ref<PickupPoolingItem> item =
            _waitressHolds && _trayPoint ? _waitressHolds->ItemAt(*_trayPoint) : nullptr;
        return item ? item->GetComponent<ServTray>() : nullptr;
    }

    std::vector<Guest> _guests;
    Ref<Actor> _waitress;
    Ref<StateMachineModule> _waitressMachine;
    Ref<PickupHoldModule> _waitressHolds;
    Ref<SceneObject> _trayPoint;
    int _frames = 0;
    int _waitressFramesAtIt = 0;
    int _carriedTrayFrames = 0;
    int _looseTrayItemFrames = 0;
};

/// From an engine with nothing cached to the end of the club's first frame, which is not drawn. Closing the club
/// afterwards is no part of starting it, and is not timed.
void ClubLoad(benchmark::State& state) {
    for (auto _ : state) {
        std::optional<test::TemporaryFolder> saves(std::in_place);
        std::optional<Engine> engine(std::in_place, EngineSettings{.manualClock = true, .dataFolder = saves->Path()});
        // What the game's window builds for the club at its load is part of the load.
        Rendering::PrepareEachScene(true);
        Scenes::Start("MainScene");
        engine->Step();
        state.PauseTiming();
        engine.reset();
        saves.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(ClubLoad)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

/// Whether `ClubFrame` has every mess out: set by `ClubFrameAllMesses` for its run.
bool everyMess = false;

/// Puts every poster up, lets every cockroach out and sticks every patch of gum and chocolate on, once their owners
/// have set up their zones.
void ShowEveryMess(Engine& engine) {
    while (Time::SinceSceneLoad() < 1) engine.Step();
    Container& services = Scenes::Services();
    if (const Ref<PostersLogic> posters = services.TryResolve<PostersLogic>()) {
        for (const Ref<Poster>& poster : posters->GetAllNonActivePosters()) posters->SpawnPoster(*poster);
    }
    if (const Ref<CockroachesLogic> cockroaches = services.TryResolve<CockroachesLogic>()) {
        for (const Ref<Cockroach>& cockroach : cockroaches->GetAllNonActiveCockroaches())
            cockroaches->SpawnCockroach(*cockroach, false);
    }
    if (const Ref<ScrapperCleanblesManager> patches = services.TryResolve<ScrapperCleanblesManager>()) {
        for (const Ref<ScrapperCleanablesLogic>& owner :
             {patches->GumCleanablesLogic(), patches->ChocolateCleanablesLogic()}) {
            if (!owner) continue;
            for (const Ref<ScrapperCleanablesContainer>& patch : owner->ScContainers())
                owner->SpawnGum(patch.Get(), false);
        }
    }
}

/// All of a frame but the main camera's picture, while the player walks in circles on the dance floor, or in the
/// restroom (`restroom:1`; `restroom:2` at its busiest, `BusyRestroom`), whence most of the hall is far; with 30 guests
/// the hall's thirty are in and go about their evening, as the club opens. The quiet second is taken with the player
/// standing still, or with `walking` on the move since the start. With `stage` the player stands on the stage instead,
/// looking out over the dance floor, with the band playing and the audience called before it. With `serving` the
/// evening's smokers, the hookah's sitter, two of the booths' eaters and the waitress are all at it (`ServingEvening`).
void ClubFrame(benchmark::State& state) {
    // FERNWICK_QUIET_AFTER=S takes the quiet frames, and the timed ones after them, from S seconds in instead.
    const char* quietAfter = std::getenv("FERNWICK_QUIET_AFTER");
    const float secondsToSettle = quietAfter ? std::strtof(quietAfter, nullptr) : 15;
    constexpr int QuietFrames = 60;
    const test::TemporaryFolder saves;
    // A night after the boss's tutorial, as most are; or the first, with his first quest under way.
    const bool questRunning = state.range(3) != 0;
    if (!questRunning) test::SaveFinishedTutorial(saves.Path());
    Engine engine({.manualClock = true, .dataFolder = saves.Path()});
    Scenes::Start("MainScene");
    if (questRunning) LaunchFirstQuest(engine);
    const bool onStage = state.range(4) != 0;
    Scenes::Find("Player/Janitor")->SetPosition(state.range(1) != 0 ? Vec3(-6.5f, 0, -11) : Vec3(-2, 0, 0));
    if (onStage) Scenes::Find("Player/Janitor")->SetWorldPose({{1.8f, 0.4f, 6.8f}, Euler(0, 190, 0)});
    // The club opens with the hall's guests in: without them, the frame is the rooms' alone.
    if (state.range(0) == 0) Scenes::Find("Actors/Crowd")->Destroy();
    const auto walk = [onStage] {
        if (!onStage) test::FakeInput::Post(MouseMoveEvent{.delta = {15, 0}});
    };
    if (everyMess) ShowEveryMess(engine);
    const bool walking = state.range(2) != 0;
    if (walking) test::FakeInput::KeyDown(Key::W);
    std::optional<BusyRestroom> restroom;
    if (state.range(1) == 2) {
        // Once its fixtures have started.
        engine.Step();
        restroom.emplace();
    }
    // Once the dancers dance, after the evening has settled.
    std::optional<GadgetsInUse> gadgets;
    std::optional<ServingEvening> serving;
    if (state.range(6) != 0) {
        // Once their activities have been listed.
        engine.Step();
        serving.emplace();
    }
    // From the timed frames on, who is at it is counted.
    bool timing = false;
    const auto keepBusy = [&] {
        if (restroom) restroom->Keep();
        if (gadgets) gadgets->Keep();
        if (serving) serving->Keep(timing);
    };
    // The restroom's guests walk over and sit down together within half a minute or so; the wait has a bound in case
    // one never gets there, and then the run says so in `seatedAtStart`.
    constexpr float LongestRestroomSettle = 120;
    // The session reports every twenty seconds from the load on, which is not quiet: the quiet second is taken clear
    // of a report, as it is at fifteen seconds in.
    constexpr float SecondsBetweenReports = 20;
    const auto clearOfReport = [] {
        const float intoReport = std::fmod(Time::SinceSceneLoad(), SecondsBetweenReports);
        return intoReport > 0.1f && intoReport < SecondsBetweenReports - 1.1f;
    };
    // The smokers walk to the smoking room and light up, and the booths' sitters sit down to their meals and the
    // hookah, within the first half minute; the waitress is on her rounds all evening.
    constexpr float LongestServingSettle = 120;
    const auto settled = [&] {
        if (Time::SinceSceneLoad() < secondsToSettle || !clearOfReport()) return false;
        if (serving && !serving->AllAtIt() && Time::SinceSceneLoad() < LongestServingSettle) return false;
        return !restroom || BusyRestroom::Seated() >= 2 || Time::SinceSceneLoad() >= LongestRestroomSettle;
    };
    while (!settled()) {
        if (walking) walk();
        keepBusy();
        engine.Step();
    }
    const int seatedAtStart = restroom ? BusyRestroom::Seated() : 0;
    if (serving && !serving->AllAtIt()) {
        state.SkipWithError(fmt::format("not all at it before the timed frames: {}", serving->Missing()).c_str());
        return;
    }
    if (state.range(5) != 0) gadgets.emplace(engine);

    const test::AllocationCounter allocations;
    size_t quietAllocationsAnywhere = 0;
    {
        // FERNWICK_TRACE_ALLOCATIONS=1 writes the stack of each allocation of the main thread in these frames to
        // standard error.
        std::optional<test::AllocationTrace> trace;
        if (std::getenv("FERNWICK_TRACE_ALLOCATIONS")) trace.emplace();
        const test::AllocationWatch anywhere;
        for (int frame = 0; frame < QuietFrames; ++frame) {
            if (trace) std::fprintf(stderr, "frame %d\n", frame);
            if (walking) walk();
            keepBusy();
            engine.Step();
        }
        quietAllocationsAnywhere = anywhere.Count();
        anywhere.WriteFirst();
    }
    const size_t quietAllocations = allocations.Count();

    // The evening goes on while the player walks: guests change their minds, speak and find new paths.
    std::vector<double> seconds;
    seconds.reserve(static_cast<size_t>(state.max_iterations));
    double threadSeconds = 0;
    size_t eveningAllocations = 0;
    // FERNWICK_FRAME_SECTIONS=FILE writes what the slowest frames in a hundred spent their time on to standard error,
    // and every timed frame's steps to FILE.
    bench::FrameSections* sections = nullptr;
    const char* sectionsFile = std::getenv("FERNWICK_FRAME_SECTIONS");
    if (sectionsFile) {
        sections = &bench::FrameSections::Of();
        sections->frames.reserve(static_cast<size_t>(state.max_iterations));
        engine.Loop().SetStepTimer(&bench::FrameSections::Time);
    }
    if (!onStage) test::FakeInput::KeyDown(Key::W);
    if (onStage) {
        const auto* audience = Scenes::Services().Resolve<PlayerPerformanceReactionLogic>().Get();
        state.counters["audience"] = audience ? static_cast<double>(audience->PerformedActors().size()) : 0;
    }
    // Untimed frames after each of the yardstick's bursts, about twenty milliseconds' worth, and as many in every run,
    // so that every run times the same frames of the evening.
    constexpr int WarmUpFrames = 10;
    int mostSeated = 0;
    timing = true;
    bench::MeasureInYardsticks(
        state,
        [&] {
            walk();
            keepBusy();
            const double threadStart = Device::ThreadSeconds();
            const test::AllocationCounter frameAllocations;
            if (sections) sections->BeginFrame();
            const auto start = std::chrono::steady_clock::now();
            engine.Step();
            seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            if (sections) sections->EndFrame();
            eveningAllocations += frameAllocations.Count();
            threadSeconds += Device::ThreadSeconds() - threadStart;
        },
        [&] {
            walk();
            keepBusy();
            engine.Step();
            if (restroom) mostSeated = std::max(mostSeated, BusyRestroom::Seated());
        },
        WarmUpFrames);
    if (sections) {
        engine.Loop().SetStepTimer(nullptr);
        sections->Write(seconds);
        sections->WriteTable(seconds, sectionsFile);
    }
    bench::ReportPercentile99(state, seconds);
    state.counters["quietAllocations"] = static_cast<double>(quietAllocations);
    state.counters["quietAnywhere"] = static_cast<double>(quietAllocationsAnywhere);
    state.counters["allocationsPerFrame"] =
        static_cast<double>(eveningAllocations) / static_cast<double>(seconds.size());
    state.counters["mainThreadMs"] = 1000 * threadSeconds / static_cast<double>(seconds.size());
    if (restroom) {
        state.counters["seatedAtStart"] = seatedAtStart;
        state.counters["seatedAtMost"] = mostSeated;
    }
    if (gadgets) gadgets->Report(state);
    if (serving) serving->Report(state);
}
BENCHMARK(ClubFrame)
    ->ArgNames({"guests", "restroom", "walking", "quest", "stage", "gadgets", "serving"})
    ->Args({0, 0, 0, 0, 0, 0, 0})
    ->Args({0, 0, 1, 0, 0, 0, 0})
    ->Args({30, 0, 0, 0, 0, 0, 0})
    ->Args({30, 1, 0, 0, 0, 0, 0})
    ->Args({30, 2, 0, 0, 0, 0, 0})
    ->Args({30, 0, 0, 1, 0, 0, 0})
    ->Args({30, 0, 0, 0, 1, 0, 0})
    ->Args({30, 0, 0, 0, 0, 1, 0})
    ->Args({30, 0, 0, 0, 0, 0, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3000);

/// `ClubFrame` on the dance floor with every poster, cockroach and patch of gum and chocolate out as well.
void ClubFrameAllMesses(benchmark::State& state) {
    everyMess = true;
    ClubFrame(state);
    everyMess = false;
}
BENCHMARK(ClubFrameAllMesses)
    ->ArgNames({"guests", "restroom", "walking", "quest", "stage", "gadgets", "serving"})
    ->Args({30, 0, 0, 0, 0, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3000);

/// One tick of the DJ desk as it plays in the club, its voice and drum stems metered, with no sound device.
void DjDeskTick(benchmark::State& state) {
    const test::TemporaryFolder saves;
    test::SaveFinishedTutorial(saves.Path());
    Engine engine({.manualClock = true, .dataFolder = saves.Path()});
    Scenes::Start("MainScene");
    while (Time::SinceSceneLoad() < 3) engine.Step();
    DJDesk& desk = *Scenes::Services().Resolve<DJDesk>();
    if (!desk.IsPlaying()) state.SkipWithError("the desk is not playing");
    bench::MeasureInYardsticks(state, [&] { desk.UpdateTick(1 / 60.0f); });
}
BENCHMARK(DjDeskTick);

/// What the DJ desk's meters cost without a sound device, beside its tick: a frame's worth of the desk's song let
/// pass, its voice and drum stems decoded and metered, its backing counted on unheard, as the mix runs it in every
/// frame with no device to play to.
void DjDeskStemsMetered(benchmark::State& state) {
    const test::TemporaryFolder saves;
    test::SaveFinishedTutorial(saves.Path());
    Engine engine({.manualClock = true, .dataFolder = saves.Path()});
    std::vector<std::shared_ptr<SampleSource>> stems;
    for (const char* stem : {"backing_stem", "voice_stem", "drums_stem"}) {
        // Looped, so that the song never ends however many frames are measured.
        stems.push_back(AudioClip::Load(AssetAddress::Parse(fmt::format("music/neon_mop/{}", stem)))->Open(true));
    }
    Mixer mixer(Mixer::Pace::Patient);
    for (size_t i = 0; i < stems.size(); ++i) {
        const int voice = *mixer.Start(stems[i]);
        mixer.Settings(voice) = {.volume = 0.8f, .metered = i > 0};
    }
    constexpr int FrameOfMix = MixRate / 60;
    float loudest = 0;
    const auto frame = [&] {
        mixer.Commit();
        mixer.Skip(FrameOfMix);
        mixer.Collect();
        loudest = std::max({loudest, mixer.Status(1).peak, mixer.Status(2).peak});
    };
    // Past the stems' openings, which come once a song.
    for (int i = 0; i < 60; ++i) frame();
    bench::MeasureInYardsticks(state, frame);
    if (loudest <= 0) state.SkipWithError("the stems read silent");
}
BENCHMARK(DjDeskStemsMetered);

/// The microphone's read of 1600 samples from its ring, with a sound file for a microphone.
void MicrophoneRead(benchmark::State& state) {
    const test::TemporaryFolder saves;
    test::SaveFinishedTutorial(saves.Path());
    Engine engine({.manualClock = true, .dataFolder = saves.Path()});
    std::filesystem::path line;
    for (const std::filesystem::path& root : Assets::Roots()) {
        if (exists(root / "voices/announcer/welcome.ogg")) line = root / "voices/announcer/welcome.ogg";
    }
    Preferences::SetInt("MicrophoneAllowed", 1);
    Scenes::Start("MainScene");
    engine.Step();
    Audio::SetMicrophone(std::make_unique<FileMicrophone>(line));
    Scenes::ProjectServices().Resolve<MicrophoneDeviceService>()->OnInitialize();
    MicrophoneLogic& microphone = *Scenes::Services().Resolve<MicrophoneLogic>();
    microphone.InitializeMicrophone();
    while (Time::SinceSceneLoad() < 1) engine.Step();
    if (!microphone.IsRecordingReady()) state.SkipWithError("the microphone does not record");
    bench::MeasureInYardsticks(state, [&] { benchmark::DoNotOptimize(microphone.ReadFromRecordSound(0, 1600)); });
    Preferences::Delete("MicrophoneAllowed");
    Audio::SetMicrophone(std::make_unique<engine::Microphone>(false));
}
BENCHMARK(MicrophoneRead);

/// The club as it opens, crowd and all, drawn from its busiest view at 1280 by 720 with the game's own work: one
/// frame as a player sees it, on whatever renderer the machine has. `lowTier` draws it as a low-tier phone does, with
/// the device tiers' own rendering settings for it; `xRay` with the x-ray glasses' pass on, the crowd drawn again
/// through the walls. Its `allocationsPerFrame` and `anywherePerFrame` are the heap allocations of a drawn frame, on
/// the main thread and on every thread.
void ClubBusiestView(benchmark::State& state) {
    constexpr float SecondsToSettle = 15;
    const test::TemporaryFolder saves;
    test::SaveFinishedTutorial(saves.Path());
    Engine engine({.manualClock = true, .dataFolder = saves.Path()});
    Scenes::Start("MainScene");
    const RenderSettings settings = Rendering::Settings();
    if (state.range(0)) {
        Rendering::Settings() =
            *Assets::Load<DeviceTierConfig>("config/device_tiers")->GetRenderPipeline(DeviceTier::Low);
    }
    Scenes::Find("Player/Janitor")->SetWorldPose({BusiestView, Euler(0, BusiestViewHeading, 0)});
    while (Time::SinceSceneLoad() < SecondsToSettle) engine.Step();
    if (state.range(1)) PipelineFeatureToggler::SetFeatureActive("XRayRenderObjects", true);
    engine.SetDrawsMainCamera(true);
    engine.Step();
    // FERNWICK_BUSIEST_VIEW_KINDS=1 writes what each kind of draw and each mesh cost the main thread a frame, in the
    // device's draws: on the software renderer the shading of their vertices and the setting up of their triangles.
    const bool countsKinds = std::getenv("FERNWICK_BUSIEST_VIEW_KINDS") != nullptr;
    Rendering::CountDrawsByKind(countsKinds);
    std::map<std::string, DrawTally, std::less<>> byKind, byMesh;
    const auto add = [](auto& sums, const auto& tallies) {
        for (const auto& [name, tally] : tallies) sums[name].Add(tally);
    };
    const double threadStart = Device::ThreadSeconds();
    const double rendererStart = RendererThreadsSeconds();
    size_t allocations = 0;
    size_t anywhere = 0;
    // FERNWICK_TRACE_ALLOCATIONS=1 writes the stack of each allocation of the main thread in the drawn frames to
    // standard error.
    std::optional<test::AllocationTrace> trace;
    if (std::getenv("FERNWICK_TRACE_ALLOCATIONS")) trace.emplace();
    int frame = 0;
    for (auto _ : state) {
        if (trace) std::fprintf(stderr, "frame %d\n", frame++);
        const test::AllocationCounter frameAllocations;
        const test::AllocationWatch frameAnywhere;
        engine.Step();
        allocations += frameAllocations.Count();
        anywhere += frameAnywhere.Count();
        if (countsKinds) {
            add(byKind, Rendering::Stats().byKind);
            add(byMesh, Rendering::Stats().byMesh);
        }
    }
    // With LP_NUM_THREADS=0 the software renderer fills every pixel on this thread too, and this is the whole
    // frame's work, which a busy machine sways far less than the wall clock.
    const auto frames = static_cast<double>(state.iterations());
    state.counters["mainThreadMs"] = 1000 * (Device::ThreadSeconds() - threadStart) / frames;
    state.counters["rendererMs"] = 1000 * (RendererThreadsSeconds() - rendererStart) / frames;
    state.counters["draws"] = Rendering::Stats().draws;
    state.counters["triangles"] = static_cast<double>(Rendering::Stats().triangles);
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["allocationsPerFrame"] = static_cast<double>(allocations) / frames;
    state.counters["anywherePerFrame"] = static_cast<double>(anywhere) / frames;
    trace.reset();
    if (state.range(1)) PipelineFeatureToggler::SetFeatureActive("XRayRenderObjects", false);
    if (countsKinds) {
        Rendering::CountDrawsByKind(false);
        for (const auto* sums : {&byKind, &byMesh}) {
            std::vector<std::pair<std::string_view, DrawTally>> rows(sums->begin(), sums->end());
            std::ranges::sort(rows, std::greater{}, [](const auto& row) { return row.second.seconds; });
            for (const auto& [name, tally] : rows) {
                fmt::print(stderr, "  {}{} draws={:.1f} triangles={:.0f} ms={:.2f}\n", sums == &byMesh ? "mesh " : "",
                           name, tally.draws / frames, tally.triangles / frames, 1000 * tally.seconds / frames);
            }
        }
    }
    Rendering::Settings() = settings;
}
BENCHMARK(ClubBusiestView)
    ->ArgNames({"lowTier", "xRay"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60)
    ->UseRealTime();

struct WorstView {
    int count = 0;
    Vec3 place;
    float heading = 0;
};

/// Looks all round from a grid of the places where one can stand, on a wide phone's screen, and again twice as the
/// crowd goes on with its evening: where the guests stand moves the count as much as where the player does. The seed
/// dresses and places the crowd otherwise, so that more than one evening can be tried. Only the counters matter.
void ClubWorstView(benchmark::State& state) {
    constexpr Vec2i Thumbnail{40, 18};
    constexpr float GridStep = 2;
    constexpr float HeadingStep = 22.5f;
    constexpr int Sweeps = 3;
    constexpr float SecondsUntilPropsMerge = 12;
    constexpr int FramesToSettle = 70;  // until the rooms out of sight have gone dark
    const test::TemporaryFolder saves;
    test::SaveFinishedTutorial(saves.Path());
    // The screen of a phone of the thumbnail's shape, so that the camera takes the field of view, and with it the
    // detail levels' distances, that a player on that phone has: the imagined screen's default 16:9 gives a taller
    // view, which shows the thumbnail wider than any screen and the guests plainer, nearer.
    Engine engine({.screenSize = Thumbnail * 60,
                   .manualClock = true,
                   .seed = static_cast<uint64_t>(state.range(0)),
                   .dataFolder = saves.Path()});
    Scenes::Start("MainScene");
    while (!Navigation::GetMesh() || Time::SinceSceneLoad() < SecondsUntilPropsMerge) engine.Step();

    Camera& camera = *Camera::Main();
    SceneObject& player = *Scenes::Find("Player/Janitor");
    WorstView draws, triangles;
    // FERNWICK_WORST_VIEW_KINDS=1 counts every view's draws by what asked for them and by mesh, and writes those of
    // the view with the most draws to standard error: what it draws as the search saw it, with the crowd of that
    // moment and the player standing there.
    const bool countsKinds = std::getenv("FERNWICK_WORST_VIEW_KINDS") != nullptr;
    Rendering::CountDrawsByKind(countsKinds);
    RenderStats mostDraws;
    const auto lookRound = [&](Vec3 place) {
        player.SetPosition(place);
        for (int frame = 0; frame < FramesToSettle; ++frame) engine.Step();
        for (float heading = 0; heading < 360; heading += HeadingStep) {
            camera.Owner().SetRotation(Euler(5, heading, 0));
            Rendering::Picture(camera, Thumbnail);
            const RenderStats& stats = Rendering::Stats();
            if (stats.draws > draws.count) {
                draws = {stats.draws, place, heading};
                if (countsKinds) mostDraws = stats;
            }
            if (stats.triangles > triangles.count) triangles = {static_cast<int>(stats.triangles), place, heading};
        }
    };
    for (auto _ : state) {
        for (int sweep = 0; sweep < Sweeps; ++sweep) {
            for (float x = -15; x < 16; x += GridStep) {
                for (float z = -13; z < 19; z += GridStep) {
                    if (const auto ground = Navigation::Nearest({x, 0, z}, {.maxDistance = 1}))
                        lookRound(ground->position);
                }
            }
        }
    }
    if (countsKinds) {
        Rendering::CountDrawsByKind(false);
        for (const auto& [kind, tally] : mostDraws.byKind) {
            fmt::print(stderr, "  {} draws={} triangles={}\n", kind, tally.draws, tally.triangles);
        }
        std::vector<std::pair<std::string_view, DrawTally>> meshes(mostDraws.byMesh.begin(), mostDraws.byMesh.end());
        std::ranges::sort(meshes, std::greater{}, [](const auto& mesh) { return mesh.second.draws; });
        for (const auto& [mesh, tally] : meshes) {
            fmt::print(stderr, "  mesh {} draws={} triangles={}\n", mesh, tally.draws, tally.triangles);
        }
    }
    state.counters["draws"] = draws.count;
    state.counters["triangles"] = triangles.count;
    state.SetLabel(fmt::format("draws at {:.1f} facing {}, triangles at {:.1f} facing {}", draws.place, draws.heading,
                               triangles.place, triangles.heading));
}
BENCHMARK(ClubWorstView)->ArgName("seed")->DenseRange(0, 5)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace fernwick
