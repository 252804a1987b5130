#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

#include <pthread.h>

#include "engine/animation/Animator.h"
#include "engine/jobs/Jobs.h"
#include "engine/render/mesh/Primitives.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/scene/FrameLoop.h"
#include "support/AllocationCounter.h"
#include "support/EngineTest.h"
#include "support/Near.h"

namespace engine::test {
namespace {

/// A second in which the children "Arm" and "Leg" stand at these two values of X.
Asset<AnimationClip> Holding(float arm, float leg) {
    AnimationClip clip{.length = 1, .loop = true, .timelines = {{0, 1}}};
    for (const auto& [object, x] : {std::pair("Arm", arm), {"Leg", leg}}) {
        clip.tracks.push_back(
            {.object = object, .kind = TrackKind::Position, .keys = {Vec4(x, 0, 0, 0), Vec4(x, 0, 0, 0)}});
    }
    return std::make_shared<AnimationClip>(clip);
}

/// Adds up what the clips' events hand it.
class Tally final : public Component {
public:
    static void Describe(Schema<Tally>& schema) { schema.Method("Add", &Tally::Add); }
    void Add(int amount) { total += amount; }
    int total = 0;
};

constexpr std::string_view PuppetJson =
    R"({"children": {"Arm": {}, "Leg": {}}, "components": {"Animator": {"controller": {
        "parameters": {"Go": "Trigger", "Amount": "Float"},
        "layers": {
            "Base": {"states": {
                "Rest": {"slot": "Rest", "transitions": [{"to": "Out", "when": "Go", "fade": 0}]},
                "Out": {"slot": "Out"},
                "Mix": {"blend": "Amount", "motions": [[0, {"slot": "Rest"}], [2, {"slot": "Out"}]]}}},
            "Upper": {"weight": 0, "mask": {"Arm": 1}, "states": {"Wave": {"slot": "Wave"}}}}}}}})";

Vec2 LimbsOf(const SceneObject& puppet) {
    return {puppet.Find("Arm")->LocalPosition().x, puppet.Find("Leg")->LocalPosition().x};
}

void Dress(Animator& animator) {
    animator.SetOverride("Rest", Holding(0, 0));
    animator.SetOverride("Out", Holding(1, 1));
    animator.SetOverride("Wave", Holding(5, 5));
}

/// A change that one update makes to an animator, the state it is made in, and where the limbs then stand.
struct Change {
    const char* what;
    const char* state;
    std::function<void(Animator&)> make;
    Vec2 limbs;
};
const Change Changes[] = {
    {"a state played", "Rest", [](Animator& a) { a.Play("Out"); }, {1, 1}},
    {"a trigger set", "Rest", [](Animator& a) { a.SetTrigger("Go"); }, {1, 1}},
    {"a clip swapped in", "Rest", [](Animator& a) { a.SetOverride("Rest", Holding(3, 4)); }, {3, 4}},
    {"a layer weighed in", "Rest", [](Animator& a) { a.SetLayerWeight(1, 1); }, {5, 0}},
    {"a blend moved on", "Mix", [](Animator& a) { a.SetFloat("Amount", 1); }, {0.5f, 0.5f}},
};

class Animators : public EngineTest {
protected:
    Animators() { Dress(*animator); }
    Vec2 Limbs() const { return LimbsOf(puppet); }
    /// Back in its own clips, in the state the change is made in, with the upper layer and the blend at nought.
    void SettleBefore(Animator& each, const Change& change) {
        Dress(each);
        each.Play(change.state);
        each.SetLayerWeight(1, 0);
        each.SetFloat("Amount", 0);
        RunSeconds(0.2f);
    }

    SceneObject& puppet = Spawn(PuppetJson);
    Ref<Animator> animator = puppet.GetComponent<Animator>();
};

TEST_F(Animators, TheSourceOfAFadeStaysCurrentUntilTheFadeEnds) {
    RunFrames();
    animator->CrossFadeInFixedTime("Out", 0.5f);
    RunSeconds(0.25f);
    EXPECT_NEAR(Limbs().x, 0.5f, 0.01f);
    EXPECT_EQ(animator->CurrentState().hash, NameHash("Rest"));
    RunSeconds(0.27f);
    EXPECT_EQ(Limbs().x, 1);
    EXPECT_EQ(animator->CurrentState().hash, NameHash("Out"));
    EXPECT_FALSE(animator->IsInTransition());
}

TEST_F(Animators, FadesCutShortOneAfterAnotherAllocateNothing) {
    for (const char* state : {"Out", "Rest"}) {
        animator->Play(state);
        RunSeconds(0.25f);
    }
    animator->SetFloat("Amount", 1);
    const AllocationCounter allocations;
    for (int i = 0; i < 12; ++i) {
        animator->CrossFadeInFixedTime(i % 3 == 0 ? "Out" : i % 3 == 1 ? "Mix" : "Rest", 0.5f);
        RunSeconds(0.1f);
    }
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_TRUE(animator->IsInTransition());
}

TEST_F(Animators, AMaskedLayerMovesOnlyItsOwnByItsWeightOverABlend) {
    animator->Play("Mix");
    animator->SetFloat("Amount", 1);
    animator->SetLayerWeight(0, 0);
    animator->SetLayerWeight(1, 0.5f);
    RunFrames();
    EXPECT_TRUE(Near(Limbs(), Vec2(2.75f, 0.5f)));
}

TEST_F(Animators, ATriggerWaitsForItsStateAndADisabledAnimatorLeavesTheBonesAlone) {
    animator->Play("Mix");
    RunFrames();
    animator->SetTrigger("Go");
    RunSeconds(1);
    animator->Play("Rest");
    RunFrames(2);
    EXPECT_EQ(animator->CurrentState().hash, NameHash("Out"));
    EXPECT_FALSE(animator->GetBool("Go"));

    animator->SetEnabled(false);
    puppet.Find("Arm")->SetLocalPosition({9, 0, 0});
    RunFrames();
    EXPECT_EQ(Limbs().x, 9);
    animator->SetEnabled(true);
    RunFrames();
    EXPECT_EQ(Limbs().x, 1);
}

TEST_F(Animators, EachEventFiresOnceARoundAndRootMotionAddsUpWhateverTheFrameTime) {
    const Asset<AnimationClip> walk = Holding(0, 0);
    walk->events = {{0, "a"}, {0.5f, "b"}, {1, "c"}};
    walk->rootTimes = {0, 1};
    walk->rootKeys = {{}, {.position = {0, 0, 2}}};
    animator->SetOverride("Rest", walk);
    animator->SetApplyRootMotion(true);
    puppet.SetRotation(Euler(0, 90, 0));
    std::string fired;
    animator->OnClipEvent.Add([&](const AnimationEvent& event) { fired += event.function; });

    for (const int frames : {1, 3, 13, 26, 390}) {
        fired.clear();
        puppet.SetPosition({});
        animator->Play("Rest");
        for (int i = 0; i < frames; ++i) animator->Advance(3.25f / frames);
        EXPECT_EQ(fired, "abcabcabca") << frames;
        EXPECT_TRUE(Near(puppet.Position(), Vec3(6.5f, 0, 0), 1e-3f)) << frames;
    }
}

TEST_F(Animators, EventsFiredAroundAgainAllocateNothing) {
    const Asset<AnimationClip> clip = Holding(0, 0);
    clip->events = {{0.25f, "a"}, {0.75f, "b"}};
    animator->SetOverride("Rest", clip);
    animator->Play("Rest");
    for (int i = 0; i < 60; ++i) animator->Advance(1 / 30.f);
    const AllocationCounter allocations;
    for (int i = 0; i < 60; ++i) animator->Advance(1 / 30.f);
    EXPECT_EQ(allocations.Count(), 0u);
}

// From the first of them, each calling a method of the object's with its argument.
TEST_F(Animators, TheFirstEventsFiredAllocateNothingOnceTheAnimatorHasStarted) {
    const Asset<AnimationClip> clip = Holding(0, 0);
    clip->events = {{0.25f, "Add", Data(2)}, {0.75f, "Add", Data(3)}};
    animator->SetOverride("Rest", clip);
    const Tally& tally = puppet.AddComponent<Tally>();
    animator->Play("Rest");
    animator->Advance(0);
    const AllocationCounter allocations;
    for (int i = 0; i < 120; ++i) animator->Advance(1 / 30.f);
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_EQ(tally.total, 20);
}

TEST_F(Animators, APoseIntervalPosesOneUpdateInSoManyButKeepsTimeRootMotionAndEvents) {
    const Asset<AnimationClip> walk = Holding(0, 0);
    walk->tracks[0].keys = {Vec4(0), Vec4(4, 0, 0, 0)};
    walk->events = {{0.5f, "b"}};
    walk->rootTimes = {0, 1};
    walk->rootKeys = {{}, {.position = {0, 0, 2}}};
    animator->SetOverride("Rest", walk);
    animator->SetApplyRootMotion(true);
    std::string fired;
    animator->OnClipEvent.Add([&](const AnimationEvent& event) { fired += event.function; });
    animator->Play("Rest");
    animator->Advance(0);
    animator->SetPoseInterval(3);

    int posed = 0;
    float arm = Limbs().x;
    for (int update = 0; update < 30; ++update) {
        animator->Advance(0.02f);
        posed += animator->PosedLastUpdate();
        // Between its poses the arm stays where the last one put it.
        if (!animator->PosedLastUpdate()) {
            EXPECT_EQ(Limbs().x, arm) << update;
        }
        arm = Limbs().x;
    }
    EXPECT_EQ(posed, 10);
    EXPECT_EQ(fired, "b");
    EXPECT_TRUE(Near(puppet.Position(), Vec3(0, 0, 1.2f), 1e-4f));
    EXPECT_NEAR(animator->CurrentState().normalizedTime, 0.6f, 1e-4f);

    // Asked for, or with a shorter interval, the very next update poses.
    animator->PoseNextUpdate();
    animator->Advance(0.02f);
    EXPECT_TRUE(animator->PosedLastUpdate());
    EXPECT_NEAR(Limbs().x, 4 * 0.62f, 1e-3f);
    animator->Advance(0.02f);
    animator->SetPoseInterval(1);
    animator->Advance(0.02f);
    EXPECT_TRUE(animator->PosedLastUpdate());
    EXPECT_NEAR(Limbs().x, 4 * 0.66f, 1e-3f);
}

// The workers mix the poses ahead of the updates, from the animators as they were before the earlier ones' updates.
TEST_F(Animators, ALaterAnimatorShowsWhatAnEarlierOnesEventDidToItInTheSameUpdate) {
    const int workers = Jobs::WorkerCount();
    Jobs::SetWorkerCount(2);
    const Asset<AnimationClip> cue = Holding(0, 0);
    // A cue every few frames: on a loaded machine most tries find this thread or the worker off its core.
    for (int i = 0; i < 40; ++i) cue->events.push_back({(static_cast<float>(i) + 0.5f) / 40, "Cue"});
    animator->SetOverride("Rest", cue);
    // Enough animators between the two for the workers to be given a share of the round; they take the last first.
    for (int i = 0; i < 16; ++i) Spawn(PuppetJson);
    SceneObject& later = Spawn(PuppetJson);
    Animator& other = *later.GetComponent<Animator>();

    std::function<void(Animator&)> pending;
    animator->OnClipEvent.Add([&](const AnimationEvent&) {
        if (!pending) return;
        // Time for a worker to mix the later one's pose as it would have been.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::exchange(pending, {})(other);
    });
    for (const Change& change : Changes) {
        SettleBefore(other, change);
        pending = change.make;
        ASSERT_TRUE(RunUntil([&] { return !pending; }, 2)) << change.what;
        EXPECT_EQ(LimbsOf(later), change.limbs) << change.what;
    }
    Jobs::SetWorkerCount(workers);
}

// On a busy processor a worker can lose its core in the middle of a pose; the update that needs it mixes its own.
TEST_F(Animators, AnUpdateDoesNotWaitForAWorkerThatLostItsCoreInItsPose) {
    const int workers = Jobs::WorkerCount();
    Jobs::SetWorkerCount(1);
    std::atomic<pthread_t> worker{};
    std::atomic<bool> found = false;
    const JobHandle asked = Jobs::Schedule([&] {
        worker = pthread_self();
        found = true;
    });
    Jobs::Kick();
    while (!found) std::this_thread::yield();
    asked.Complete();

    // The signal takes the worker off its core for as long as another program might.
    static constexpr auto Lost = std::chrono::milliseconds(900);
    struct sigaction stall {
    }, before{};
    stall.sa_handler = [](int) { std::this_thread::sleep_for(Lost); };
    sigaction(SIGUSR2, &stall, &before);

    const Asset<AnimationClip> cue = Holding(0, 0);
    // A cue every few frames: on a loaded machine most tries find this thread or the worker off its core.
    for (int i = 0; i < 40; ++i) cue->events.push_back({(static_cast<float>(i) + 0.5f) / 40, "Cue"});
    animator->SetOverride("Rest", cue);
    for (int i = 0; i < 16; ++i) Spawn(PuppetJson);
    // The workers take the last animator first, and its pose takes them a while.
    SceneObject& last = Spawn(PuppetJson);
    Animator& heavy = *last.GetComponent<Animator>();
    Dress(heavy);
    const Asset<AnimationClip> slow = Holding(7, 0);
    slow->tracks.resize(300'000, slow->tracks[1]);
    heavy.SetOverride("Rest", slow);
    RunSeconds(0.2f);

    bool cued = false;
    std::chrono::steady_clock::time_point lost;
    animator->OnClipEvent.Add([&](const AnimationEvent&) {
        if (cued) return;
        // The worker has just been given the round: once it has run a little, it is in the long pose, unless this
        // thread lost its own core meanwhile and the worker is nearly through it, when the next round is tried.
        clockid_t clock{};
        pthread_getcpuclockid(worker, &clock);
        const auto ran = [clock] {
            timespec now{};
            clock_gettime(clock, &now);
            return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
        };
        const auto since = ran();
        const auto waited = std::chrono::steady_clock::now();
        while (ran() - since < std::chrono::microseconds(100) &&
               std::chrono::steady_clock::now() - waited < std::chrono::milliseconds(50)) {
        }
        if (ran() - since > std::chrono::microseconds(500)) return;
        cued = true;
        lost = std::chrono::steady_clock::now();
        pthread_kill(worker, SIGUSR2);
    });
    ASSERT_TRUE(RunUntil([&] { return cued; }, 20));
    EXPECT_LT(std::chrono::steady_clock::now() - lost, Lost / 3);
    EXPECT_EQ(LimbsOf(last), Vec2(7, 0));

    // Once the worker is back, the animator goes on as before.
    Jobs::SetWorkerCount(workers);
    sigaction(SIGUSR2, &before, nullptr);
    heavy.SetOverride("Rest", Holding(3, 4));
    RunFrames(2);
    EXPECT_EQ(LimbsOf(last), Vec2(3, 4));
}

/// Animators of the physics step's round and of the frame's, with the phase of the updates that come before their
/// round, and that of the round.
struct Round {
    const char* what;
    AnimatorUpdateMode mode;
    Phase before;
    Phase round;
};
constexpr Round Rounds[] = {
    {"the physics step's", AnimatorUpdateMode::Physics, Phase::FixedUpdate, Phase::FixedAnimation},
    {"the frame's", AnimatorUpdateMode::Normal, Phase::Update, Phase::Animation},
};

// The poses are given to the workers before the updates that come ahead of the animators' round, so that they mix
// them while those run here, and the round then finds them mixed: a few poses as well as many.
TEST_F(Animators, ARoundsPosesAreMixedWhileTheUpdatesBeforeItRun) {
    const int workers = Jobs::WorkerCount();
    std::vector<Animator*> crowd{animator.Get()};
    for (int i = 0; i < 5; ++i) crowd.push_back(Spawn(PuppetJson).GetComponent<Animator>().Get());
    const Asset<AnimationClip> slow = Holding(7, 0);
    slow->tracks.resize(60'000, slow->tracks[1]);
    for (Animator* each : crowd) {
        Dress(*each);
        each->SetOverride("Rest", slow);
    }
    for (const Round& round : Rounds) {
        for (Animator* each : crowd) each->SetUpdateMode(round.mode);
        std::chrono::steady_clock::duration pause{};
        SceneObject& steps = Spawn("{}");
        FrameLoop::Insert(round.before, "Pause", &steps, [&] { std::this_thread::sleep_for(pause); });
        std::chrono::steady_clock::time_point began;
        std::chrono::steady_clock::duration quickest{};
        FrameLoop::Insert(
            round.round, "Before", &steps, [&] { began = std::chrono::steady_clock::now(); }, -1);
        FrameLoop::Insert(
            round.round, "After", &steps,
            [&] { quickest = std::min(quickest, std::chrono::steady_clock::now() - began); }, 1);
        const auto quickestRound = [&](int workerCount) {
            Jobs::SetWorkerCount(workerCount);
            RunSeconds(0.1f);
            quickest = std::chrono::hours(1);
            RunSeconds(0.2f);
            return quickest;
        };

        // Mixed here, each of the six poses.
        const auto alone = quickestRound(0);
        // Time enough for the workers to mix every pose, however slowly they come to it.
        pause = 2 * alone + std::chrono::milliseconds(20);
        const auto shared = quickestRound(2);
        EXPECT_LT(shared * 10, alone) << round.what << ": " << std::chrono::duration<double, std::micro>(shared).count()
                                      << " us against " << std::chrono::duration<double, std::micro>(alone).count();
        EXPECT_EQ(Limbs(), Vec2(7, 0)) << round.what;
        steps.Destroy();
        RunFrames(1);
    }
    Jobs::SetWorkerCount(workers);
}

// What the updates before the animators' round do to an animator after its pose was given to the workers shows in
// that round's pose.
TEST_F(Animators, AChangeInTheUpdatesBeforeTheRoundShowsInItsPose) {
    const int workers = Jobs::WorkerCount();
    Jobs::SetWorkerCount(2);
    std::vector<Animator*> crowd{animator.Get()};
    for (int i = 0; i < 5; ++i) crowd.push_back(Spawn(PuppetJson).GetComponent<Animator>().Get());
    for (Animator* each : crowd) Dress(*each);

    for (const Round& round : Rounds) {
        for (Animator* each : crowd) each->SetUpdateMode(round.mode);
        std::function<void(Animator&)> pending;
        SceneObject& steps = Spawn("{}");
        FrameLoop::Insert(round.before, "Meddle", &steps, [&] {
            if (!pending) return;
            // Time for a worker to mix the pose as it would have been.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            std::exchange(pending, {})(*animator);
        });
        for (const Change& change : Changes) {
            SettleBefore(*animator, change);
            ASSERT_EQ(Limbs(), Vec2(0, 0)) << round.what << ", " << change.what;
            pending = change.make;
            // The frame of the step that makes the change, and no later.
            ASSERT_TRUE(RunUntil([&] { return !pending; }, 2)) << round.what << ", " << change.what;
            EXPECT_EQ(Limbs(), change.limbs) << round.what << ", " << change.what;
        }
        steps.Destroy();
        RunFrames(1);
    }
    Jobs::SetWorkerCount(workers);
}

TEST_F(Animators, AClipDrivesABlendShape) {
    const auto mesh = std::make_shared<Mesh>(Primitives::Cube());
    mesh->SetBlendShapes({BlendShape("Smile", {})});
    SkinnedMeshRenderer& face = puppet.Find("Arm")->AddComponent<SkinnedMeshRenderer>();
    face.SetSharedMesh(mesh);
    const Asset<AnimationClip> grin = Holding(0, 0);
    grin->tracks.push_back({.object = "Arm", .property = "shape.Smile", .keys = {Vec4(0), Vec4(100)}});
    animator->SetOverride("Rest", grin);
    RunSeconds(0.5f);
    EXPECT_NEAR(face.BlendShapeWeight(0), 50, 0.1f);
}

TEST_F(Animators, AClipMovesTheFirstOfANameAndTheNextOnceTheFirstIsGone) {
    for (const bool firstGone : {false, true}) {
        SceneObject& twins = Spawn(R"({"children": {"Arm": {}, "Leg": {"children": {"Arm": {}}}},
            "components": {"Animator": {"controller": {"layers": {"Base": {"states": {"Rest": {"slot": "Rest"}}}}}}}})");
        const Ref<SceneObject> first = twins.Find("Arm");
        SceneObject& second = *twins.Find("Leg/Arm");
        if (firstGone) first->Destroy();
        RunFrames();
        // Bound now, after the objects were gathered.
        twins.GetComponent<Animator>()->SetOverride("Rest", Holding(3, 4));
        RunFrames();
        EXPECT_EQ(twins.Find("Leg")->LocalPosition().x, 4);
        EXPECT_EQ(second.LocalPosition().x, firstGone ? 3 : 0) << firstGone;
        EXPECT_TRUE(firstGone || first->LocalPosition().x == 3);
    }
}

TEST_F(Animators, AnObjectTakenFromUnderTheAnimatorIsPosedStillAndLeftAloneOnceFreedElsewhere) {
    animator->SetOverride("Rest", Holding(3, 4));
    RunFrames();
    SceneObject& arm = *puppet.Find("Arm");
    arm.SetParent(nullptr);
    RunFrames();
    EXPECT_EQ(arm.LocalPosition().x, 3);
    // Freed where the animator's root does not hear of it.
    arm.Destroy();
    RunFrames();
    EXPECT_EQ(puppet.Find("Leg")->LocalPosition().x, 4);
    EXPECT_FALSE(puppet.Find("Arm"));
}

/// Turns "Hips" a quarter round, moves and turns "Arm", and scales "Prop" to `scale` unless it is nought.
Asset<AnimationClip> Rig(float scale) {
    AnimationClip clip{.length = 1, .loop = true, .timelines = {{0, 1}}};
    const Vec4 quarter = ToKey(Euler(0, 90, 0));
    const auto add = [&clip](const char* object, TrackKind kind, Vec4 key) {
        clip.tracks.push_back({.object = object, .kind = kind, .keys = {key, key}});
    };
    add("Hips", TrackKind::Rotation, quarter);
    add("Arm", TrackKind::Position, Vec4(0, 0.25f, 0, 0));
    add("Arm", TrackKind::Rotation, quarter);
    if (scale != 0) add("Prop", TrackKind::Scale, Vec4(scale, scale, scale, 0));
    return std::make_shared<AnimationClip>(clip);
}

TEST_F(Animators, AnimatedBonesAreWrittenOverWhatLateCodeDidAndAClipBoundLaterWritesItsOwnToo) {
    SceneObject& rig = Spawn(R"({"children": {"Hips": {"position": [0, 1, 0], "children": {"Arm": {}}}, "Prop": {}},
        "components": {"Animator": {"controller": {"layers": {"Base": {"states": {"Rest": {"slot": "Rest"}}}}}}}})");
    Animator& animating = *rig.GetComponent<Animator>();
    SceneObject& hips = *rig.Find("Hips");
    SceneObject& arm = *rig.Find("Hips/Arm");
    SceneObject& prop = *rig.Find("Prop");
    const Quat quarter = Euler(0, 90, 0);
    for (const float scale : {0.0f, 2.0f}) {
        // Bound after the first poses were written, the second clip brings a node that nothing moved before.
        animating.SetOverride("Rest", Rig(scale));
        RunFrames();
        hips.SetLocalPose({{0, 3, 0}, Euler(0, 10, 0)});
        arm.SetLocalPose({{1, 1, 1}, Euler(40, 0, 0)});
        prop.SetLocalScale(Vec3(3));
        RunFrames();
        // A bone that a clip only turns goes back to where it rests.
        EXPECT_EQ(hips.LocalPosition(), Vec3(0, 1, 0)) << scale;
        EXPECT_TRUE(Near(hips.LocalRotation(), quarter)) << scale;
        EXPECT_EQ(arm.LocalPosition(), Vec3(0, 0.25f, 0)) << scale;
        EXPECT_TRUE(Near(arm.LocalRotation(), quarter)) << scale;
        EXPECT_EQ(prop.LocalScale(), Vec3(scale == 0 ? 3 : scale)) << scale;
    }
}

/// The guests' real skeleton, controller and baked clips.
class People : public EngineTest {
protected:
    SceneObject& Bone(std::string_view name) const { return *guest.Find(fmt::format("**/{}", name)); }

    SceneObject& guest = Spawn(R"({"model": "models/people/mannequin", "rotation": [0, 30, 0],
        "components": {"Animator": {"controller": "controllers/guest", "applyRootMotion": true}}})");
    Ref<Animator> animator = guest.GetComponent<Animator>();
};

TEST_F(People, IKTakesAHandToItsGoalAndTurnsTheHead) {
    const Vec3 goal = guest.TransformPoint({0.2f, 1.25f, 0.35f});
    const Vec3 sight = guest.TransformPoint({-30, 1.5f, 50});
    animator->OnIK.Add([&] {
        animator->IK()[IKLimb::RightHand] = {goal, 1};
        animator->IK().lookAt = {sight, 1};
    });
    RunFrames(3);
    EXPECT_TRUE(Near(Bone("RightHand").Position(), goal, 0.005f));
    EXPECT_LT(Angle(Bone("Head").Forward(), sight - Bone("Head").Position()), 3);
}

TEST_F(People, AWalkerKeepsItsPaceAndAPlantedFootDoesNotSlide) {
    animator->SetFloat("Moving", 1);
    animator->SetFloat("StrafeSpeed", 1.5f);
    RunSeconds(1);
    const Vec3 start = guest.Position();
    int planted = 0;
    for (int frame = 0; frame < 180; ++frame) {
        const Vec3 before = Bone("LeftToes").Position();
        RunFrames();
        planted += Distance(before, Bone("LeftToes").Position()) < 0.002f;
    }
    EXPECT_TRUE(Near(guest.Position() - start, guest.Forward() * 4.5f, 0.05f));
    EXPECT_GT(planted, 180 / 3);
}

TEST_F(People, ACulledAnimatorStandsStillOutOfView) {
    SceneObject& camera = Spawn(R"({"tag": "MainCamera", "position": [0, 1, 5], "components": {"Camera": {}}})");
    animator->SetCullingMode(AnimatorCullingMode::CullCompletely);
    RunFrames(2);
    const float time = animator->CurrentState().normalizedTime;
    RunFrames(5);
    EXPECT_EQ(animator->CurrentState().normalizedTime, time);
    camera.SetRotation(Euler(0, 180, 0));
    RunFrames(5);
    EXPECT_GT(animator->CurrentState().normalizedTime, time);
}

TEST_F(People, AGuestOutOfViewFromTheStartIsReadyToMoveWithoutNewMemoryWhenFirstSeen) {
    Spawn(R"({"tag": "MainCamera", "position": [0, 1, 5], "components": {"Camera": {}}})");
    animator->SetCullingMode(AnimatorCullingMode::CullCompletely);
    RunFrames(2);
    ASSERT_TRUE(animator->IsCulled());
    const AllocationCounter allocations;
    animator->Advance(1 / 60.f);
    EXPECT_EQ(allocations.Count(), 0u);
}

}  // namespace
}  // namespace engine::test
