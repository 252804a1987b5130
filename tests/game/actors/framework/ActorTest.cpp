/*
 * Checks how an actor gathers, starts and finds its modules, keeps scratch values and is found
 * again from objects around it. Small modules add a letter to a shared string when they are
 * initialised, so a test can read the start order as a word. NewActor only puts the actor
 * together: injection has happened by then, but the modules start in the frames run afterwards,
 * and several tests look at both sides of that line. The rest covers refused set-ups, keys whose
 * types are checked at compile time, the way from an object to its actor, and the older installer.
 */
#include "game/actors/framework/Actor.h"
#include "game/actors/framework/ActorBase.h"
#include "game/actors/framework/ActorInstaller.h"
#include "game/actors/framework/ActorRef.h"
#include "game/actors/framework/ActorResolver.h"
#include "game/actors/framework/ActorsTest.h"
#include "game/actors/sitting/SitStateType.h"
#include "support/AllocationCounter.h"

namespace fernwick {
namespace {

std::string started;  // The letters of the modules, in the order in which they were initialised.

struct FrameworkModuleA : ActorModule {
    static void Describe(Schema<FrameworkModuleA>& schema) { schema.NoSettings(); }
    void InitializeModule() override { started += 'a'; }
};
struct FrameworkModuleB : ActorModule {
    static void Describe(Schema<FrameworkModuleB>& schema) { schema.NoSettings(); }
    void InitializeModule() override { started += 'b'; }
};

// Asks to start after the others. The tests list it ahead of other modules, so that a 'z' at the
// end of the string comes from this flag and not from its place in the list.
struct FrameworkLastModule : ActorModule {
    static void Describe(Schema<FrameworkLastModule>& schema) { schema.NoSettings(); }
    void InitializeModule() override { started += 'z'; }
    bool InitializesLast() const override { return true; }
};

/// Reaches the others through the actor while the actor is being put together.
struct FrameworkSeekerModule : ActorModule {
    static void Describe(Schema<FrameworkSeekerModule>& schema) { schema.NoSettings(); }
    void Inject(Container& services) override {
        actor = services.Resolve<Actor>();
        // Runs during injection, before any module has been initialised, so the answer cannot
        // depend on what the actor does at its start.
        early = actor->GetModule<FrameworkModuleA>();
    }
    void InitializeModule() override { started += 's'; }

    Ref<Actor> actor;
    Ref<FrameworkModuleA> early;
};

// Leaves no letter in the string, so the expected start orders pass over it. It stands in for a
// concrete guest that is looked up by its base class.
struct FrameworkGuest final : ActorBase {
    static void Describe(Schema<FrameworkGuest>& schema) { schema.Extends<ActorBase>(); }
};

// Put only on an inactive child, so an 'o' in the string would mean that a switched-off module was
// started.
struct FrameworkOldModule : ActorModule {
    static void Describe(Schema<FrameworkOldModule>& schema) { schema.NoSettings(); }
    void InitializeModule() override { started += 'o'; }
};

class ActorTest : public ActorsTest {
protected:
    // The string outlives each test, so letters from an earlier one must be cleared before modules
    // start here.
    ActorTest() { started.clear(); }
};

TEST_F(ActorTest, StartsEveryLiveModuleOnceAndTheStateMachineLast) {
    Actor& actor = NewActor(R"("Actor": {}, "FrameworkLastModule": {}, "FrameworkModuleA": {})",
                            R"({"Legs": {"components": {"FrameworkModuleB": {}}},
                               "Spare": {"active": false, "components": {"FrameworkOldModule": {}}}})");
    EXPECT_EQ(started, "");
    RunFrames(3);
    // The last module is written first on the root yet ends the word, and the module on the child
    // comes after the root's. Three frames have run and each letter appears once, so nothing
    // starts twice.
    EXPECT_EQ(started, "abz");
    EXPECT_EQ(actor.Modules().size(), 3u);
    EXPECT_EQ(actor.GetModule<FrameworkModuleB>(), actor.Owner().Find("Legs")->GetComponent<FrameworkModuleB>());
}

TEST_F(ActorTest, AListWrittenIntoTheTemplateIsReplacedByTheLiveOneAtStart) {
    // The seeker asks for a module while the actor is being bound, before anything is mapped.
    Actor& actor = NewActor(R"("Actor": {"modules": ["Legs:FrameworkSeekerModule", ".:FrameworkModuleA"]},
                               "FrameworkModuleA": {}, "FrameworkLastModule": {})",
                            R"({"Legs": {"components": {"FrameworkSeekerModule": {}}}})");
    const Ref<FrameworkSeekerModule> seeker = actor.Owner().Find("Legs")->GetComponent<FrameworkSeekerModule>();
    // No frame has run yet, so both references were filled while the actor was being put together.
    EXPECT_EQ(seeker->actor, &actor);
    EXPECT_EQ(seeker->early, actor.Owner().GetComponent<FrameworkModuleA>());
    EXPECT_EQ(actor.Owner().Services().TryResolve<FrameworkLastModule>(), nullptr) << "only the listed are bound";

    RunFrames();
    // The written list names the seeker first and leaves out the last module. The word still has
    // the root's module before the seeker on the child, and the unlisted module has started too,
    // so the order comes from the live objects.
    EXPECT_EQ(started, "asz");
    EXPECT_EQ(actor.GetModule<FrameworkLastModule>(), actor.Owner().GetComponent<FrameworkLastModule>());
}

TEST_F(ActorTest, BaseClassesAndInterfacesComeFromTheActorsContainer) {
    Actor& actor = NewActor(R"("Actor": {}, "FrameworkGuest": {}, "FrameworkModuleA": {})");
    RunFrames();
    const Ref<FrameworkGuest> guest = actor.Owner().GetComponent<FrameworkGuest>();
    EXPECT_EQ(actor.GetModule<FrameworkGuest>(), guest);
    // Asking for the base class gives the same object as asking for the concrete one.
    EXPECT_EQ(actor.GetModule<ActorBase>(), guest);
    EXPECT_EQ(actor.Owner().Services().Resolve<ActorBase>(), guest);
    // A module that is not there is an error here, not a null result. The older installer, tested
    // below, returns null for a class it has not mapped.
    EXPECT_THROW(actor.GetModule<FrameworkModuleB>(), CompositionError);

    // Each actor has its own: a second guest is no trouble.
    Actor& other = NewActor(R"("Actor": {}, "FrameworkGuest": {})");
    RunFrames();
    EXPECT_EQ(other.GetModule<ActorBase>(), other.Owner().GetComponent<FrameworkGuest>());
}

TEST_F(ActorTest, TwoModulesOfOneClassAreRefused) {
    // The expectation must be in place before the actor is made. No frame is run, so the refusal
    // has to come from putting the actor together and not from its start.
    test::ExpectedError error("two modules of the class FrameworkModuleA");
    NewActor(R"("Actor": {}, "FrameworkModuleA": {})", R"({"Arm": {"components": {"FrameworkModuleA": {}}}})");
}

TEST_F(ActorTest, AnActorWithoutAContextOfItsOwnIsRefused) {
    // Spawn is used directly because NewActor adds an ObjectContext to every root.
    test::ExpectedError error("needs an ObjectContext");
    Spawn(R"({"components": {"Actor": {}, "FrameworkModuleA": {}}})");
}

// Each key takes and gives only its own type: another does not compile.
template <class Value, class Key>
concept Reads = requires(const Actor& actor, Key key) {
    // An expression that does not compile makes the concept false instead of stopping the build,
    // which lets the assertions below state what must be refused.
    actor.GetTemp<Value>(key);
};
template <class Value, class Key>
concept Writes = requires(Actor& actor, Key key, Value value) {
    actor.SetTemp(key, value);
};
using Keys = ActorTempValues;
// A bool would turn into an int without complaint in plain C++, so its refusal shows that the key
// demands the exact type.
static_assert(Reads<int, decltype(Keys::KnockoutsCount)> && !Reads<bool, decltype(Keys::KnockoutsCount)>);
static_assert(Writes<int, decltype(Keys::KnockoutsCount)> && !Writes<bool, decltype(Keys::KnockoutsCount)>);
static_assert(!Writes<float, decltype(Keys::KnockoutsCount)> && !Writes<int, decltype(Keys::IsSeated)>);
static_assert(Writes<SitStateType, decltype(Keys::SitType)> && !Writes<int, decltype(Keys::SitType)>);
static_assert(!Reads<int, decltype(Keys::SitType)> && !Reads<Vec3, decltype(Keys::StartPoint)>);
// This key holds a scene object and is written with a reference to one; a position is not accepted
// in its place.
static_assert(Writes<SceneObject&, decltype(Keys::StartPoint)> && !Writes<Vec3, decltype(Keys::StartPoint)>);
static_assert(!Writes<bool, decltype(Keys::SittingChair)> && !Reads<bool, decltype(Keys::SittingChair)>);
static_assert(Reads<bool, decltype(Keys::Happiness)> && !Reads<int, decltype(Keys::Happiness)>);

TEST_F(ActorTest, ScratchValuesReadAsTheDefaultUntilWritten) {
    Actor& actor = NewActor(R"("Actor": {})");
    EXPECT_EQ(actor.GetTemp(Keys::KnockoutsCount), 0);
    EXPECT_FALSE(actor.GetTemp(Keys::IsSeated));
    EXPECT_EQ(actor.GetTemp(Keys::SitType), SitStateType::DefaultSit);
    EXPECT_EQ(actor.GetTemp(Keys::LastStayPoint), nullptr);
    EXPECT_EQ(actor.GetTemp(Keys::StandupGroundPos), Vec3(0));

    actor.SetTemp(Keys::KnockoutsCount, 3);
    actor.SetTemp(Keys::IsSeated, true);
    actor.SetTemp(Keys::StartPoint, actor.Owner());
    EXPECT_EQ(actor.GetTemp(Keys::KnockoutsCount), 3);
    EXPECT_TRUE(actor.GetTemp(Keys::IsSeated));
    EXPECT_EQ(actor.GetTemp(Keys::StartPoint), &actor.Owner());
    // Both keys hold an object, so this shows that writing one leaves the other at its default.
    EXPECT_EQ(actor.GetTemp(Keys::LastStayPoint), nullptr);

    // The guest module keeps a map of its own.
    Actor& other = NewActor(R"("Actor": {}, "FrameworkGuest": {})");
    FrameworkGuest& guest = *other.Owner().GetComponent<FrameworkGuest>();
    // The value goes into the guest module's map, and the same key read through the actor still
    // gives the default.
    guest.SetTemp(Keys::Happiness, true);
    EXPECT_TRUE(guest.GetTemp(Keys::Happiness));
    EXPECT_FALSE(other.GetTemp(Keys::Happiness));
}

TEST_F(ActorTest, ScratchValuesAreKeptInPlace) {
    Actor& actor = NewActor(R"("Actor": {})");
    // A guest writes these as it goes about its evening: where it stands, where it will get up, how it sits.
    const test::AllocationCounter allocations;
    actor.SetTemp(Keys::LastStayPoint, Ref<SceneObject>(actor.Owner()));
    actor.SetTemp(Keys::StandupGroundPos, Vec3{1, 0, 2});
    actor.SetTemp(Keys::SitType, SitStateType::SideSit);
    // Counting began after the actor was made, and none of these keys had been written before, so
    // even the first write of a reference, a vector and an enum must not allocate. The count is
    // read before the checks below can add to it.
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_EQ(actor.GetTemp(Keys::SitType), SitStateType::SideSit);
    EXPECT_EQ(actor.GetTemp(Keys::StandupGroundPos), (Vec3{1, 0, 2}));
    EXPECT_EQ(actor.GetTemp(Keys::LastStayPoint), &actor.Owner());
}

TEST_F(ActorTest, AnythingOnTheBodyOrBelowTheRootLeadsBackToTheActor) {
    // The body walks on its own, beside the actor's root rather than below it.
    SceneObject& club = Spawn(R"({"children": {
        "Guest": {"components": {"ObjectContext": {}, "Actor": {"moveableTransform": "../Body"}},
                  "children": {"Hat": {}}},
        "Body": {"children": {"Hand": {}}},
        "Stranger": {}}})");
    // The body is a sibling of the guest's root, so climbing up from the hand never meets the
    // actor; the link has to be made when the actor starts.
    const Ref<Actor> guest = club.Find("Guest")->GetComponent<Actor>();
    SceneObject& hand = *club.Find("Body/Hand");
    Ref<Actor> found;
    EXPECT_FALSE(ActorResolver::TryResolveActor(hand, found)) << "not before the actor starts";

    RunFrames();
    EXPECT_EQ(&guest->MoveableTransform(), club.Find("Body"));
    EXPECT_TRUE(ActorResolver::TryResolveActor(hand, found));
    EXPECT_EQ(found, guest);
    // Cleared so that the next success cannot pass on the result left from the one before.
    found = nullptr;
    EXPECT_TRUE(ActorResolver::TryResolveActor(*club.Find("Guest/Hat"), found));
    EXPECT_EQ(found, guest);
    EXPECT_FALSE(ActorResolver::TryResolveActor(*club.Find("Stranger"), found));
    // The reference still held the guest before this call, so a failed search must also empty it.
    EXPECT_EQ(found, nullptr);

    // The body is not below this root and stays in the scene, so the hand is still a valid object
    // to ask about.
    guest->Owner().Destroy();
    RunFrames();
    EXPECT_FALSE(ActorResolver::TryResolveActor(hand, found)) << "a reference to a destroyed actor leads nowhere";
}

TEST_F(ActorTest, TheGuestModuleSwitchesTheActorOnAndOff) {
    Actor& actor = NewActor(R"("Actor": {}, "FrameworkGuest": {})");
    FrameworkGuest& guest = *actor.Owner().GetComponent<FrameworkGuest>();
    // Both switches take effect at once, with no frame run between the call and the check.
    guest.Despawn();
    EXPECT_FALSE(actor.Owner().IsActive());
    guest.Spawn(actor.Owner(), 0);
    EXPECT_TRUE(actor.Owner().IsActive());
}

TEST_F(ActorTest, TheOlderInstallerStartsInListOrderAndMapsOnlyExactClasses) {
    SceneObject& root = Spawn(R"({"components": {"ObjectContext": {}, "ActorInstaller": {},
        "FrameworkLastModule": {}, "FrameworkGuest": {}, "FrameworkModuleA": {}}})");
    ActorInstaller& installer = *root.GetComponent<ActorInstaller>();
    RunFrames();
    // The modules have started by now or start here, but not twice: the word stays \"za\" and does
    // not become \"zaza\".
    installer.TryInitializeActor();
    // List order decides here, and the wish to start last has no effect.
    EXPECT_EQ(started, "za");
    EXPECT_EQ(installer.GetModule<FrameworkGuest>(), root.GetComponent<FrameworkGuest>());
    // The installer's own map knows only the concrete class, while the container below still finds
    // the guest by its base.
    EXPECT_EQ(installer.GetModule<ActorBase>(), nullptr);
    EXPECT_EQ(root.Services().Resolve<ActorBase>(), root.GetComponent<FrameworkGuest>());
}

}  // namespace
}  // namespace fernwick
