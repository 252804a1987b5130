/*
 * Loads small scenes from JSON and checks what their service containers hand out. The fixture
 * loads `diner` before each test: there StaffInstaller fills the scene's container, while Guest,
 * which carries an ObjectContext, has one of its own filled by ProbeInstaller. Services append to
 * the shared string `calls`, and the first test reads the order of their life from it. The last
 * two tests load `bistro` in place of `diner`, to try an installer that takes its bindings from
 * settings.
 */
#include "Probe.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/services/Installer.h"
#include "engine/scene/services/Service.h"

namespace engine::test {
namespace {

std::string calls;

struct IStaff {
    virtual ~IStaff() = default;
};

struct Cook;
struct Waiter : Service, IStaff {
    void Inject(Container& services) override;
    void Initialize() override { calls += "init "; }
    void Tick() override { calls += "tick "; }
    void Dispose() override { calls += "dispose "; }
    Ref<Cook> cook;
};
struct Cook : Service, IStaff {
    void Inject(Container& services) override { services.Fill(waiter); }
    Ref<Waiter> waiter;
};
// Stands below Cook, which is only declared, not yet defined, where Waiter needs its name.
void Waiter::Inject(Container& services) { services.Fill(cook); }

struct Temp : Service {
    void Initialize() override { calls += "hired "; }
};

struct StaffInstaller : Installer {
    static void Describe(Schema<StaffInstaller>& schema) { schema.NoSettings(); }
    void InstallBindings(Container& services) override {
        services.BindNew<Waiter>().AsEverything();
        services.BindNew<Cook>().AsEverything();
        services.BindNew<Temp>().OnRequest();
        services.BindFromScene<Probe>();
    }
};

struct ProbeInstaller : Installer {
    static void Describe(Schema<ProbeInstaller>& schema) { schema.NoSettings(); }
    void InstallBindings(Container& services) override { services.Bind(GetComponent<Probe>()); }
};

struct Menu : Component {
    static void Describe(Schema<Menu>& schema) { schema.NoSettings(); }
};

/// Has no `Describe` of its own.
struct DinerInstaller final : ComponentsInstaller<DinerInstaller, Binds<"till", Probe>, Binds<"menu", Menu>> {};

class Containers : public SceneTest {
protected:
    Containers() {
        // The string outlives each test, so it is emptied before the load, which may already make
        // services that write to it.
        calls.clear();
        WriteContent("scenes/empty.json", "{}");
        // Till is inactive, yet its Probe is the one the scene's container must find. Hat has no
        // components, so whatever container it uses comes from above it.
        WriteContent("scenes/diner.json", R"({"children": {
            "Staff": {"components": {"StaffInstaller": {}}},
            "Till": {"active": false, "components": {"Probe": {}}},
            "Guest": {"components": {"ObjectContext": {}, "ProbeInstaller": {}, "Probe": {}}, "children": {"Hat": {}}}}})");
        Scenes::LoadNow("diner");
    }
};

TEST_F(Containers, ServicesMayNeedEachOtherAndLiveAsLongAsTheScene) {
    const Ref<Waiter> waiter = Scenes::Services().Resolve<Waiter>();
    EXPECT_EQ(waiter->cook->waiter, waiter);
    RunFrames();
    Scenes::Services().Resolve<Temp>();
    Scenes::LoadNow("empty");
    // "hired" comes after "tick" because Temp is bound on request and is made only by the Resolve
    // that follows the frame. "dispose" comes from loading another scene.
    EXPECT_EQ(calls, "init tick hired dispose ");
    EXPECT_FALSE(waiter);
}

TEST_F(Containers, AnObjectsOwnContainerComesFirstAndFallsBackOnTheScenes) {
    Container& guests = Scenes::Find("Guest/Hat")->Services();
    EXPECT_EQ(guests.Resolve<Probe>()->Owner().Name(), "Guest");
    EXPECT_EQ(Scenes::Services().Resolve<Probe>()->Owner().Name(), "Till");
    // Guest's installer binds no staff, so both the Waiter and the Cook come from the scene's
    // container.
    EXPECT_EQ(guests.ResolveAll<IStaff>().size(), 2u);
}

TEST_F(Containers, MissingAmbiguousAndRepeatedBindingsAreErrors) {
    Container& services = Scenes::Services();
    EXPECT_FALSE(services.TryResolve<Installer>());
    EXPECT_THROW(services.Resolve<Installer>(), CompositionError);
    // Waiter and Cook are both bound as IStaff, so asking for a single one is ambiguous.
    EXPECT_THROW(services.Resolve<IStaff>(), CompositionError);
    // StaffInstaller has already bound Cook while the scene loaded.
    EXPECT_THROW(services.BindNew<Cook>(), CompositionError);
}

TEST_F(Containers, AComponentsInstallerBindsWhatItsSettingsName) {
    WriteContent("scenes/bistro.json", R"({"children": {
        "Staff": {"components": {"DinerInstaller": {"till": "/Till", "menu": "/Board"}}},
        "Board": {"components": {"Menu": {}}},
        "Till": {"active": false, "components": {"Probe": {}}}}})");
    Scenes::LoadNow("bistro");
    EXPECT_EQ(Scenes::Services().Resolve<Probe>()->Owner().Name(), "Till");
    EXPECT_EQ(Scenes::Services().Resolve<Menu>()->Owner().Name(), "Board");
    // The installer binds the components its settings name, but not itself.
    EXPECT_FALSE(Scenes::Services().TryResolve<DinerInstaller>());
}

TEST_F(Containers, AComponentsInstallerNeedsEachOfItsSettings) {
    WriteContent("scenes/bistro.json", R"({"children": {
        "Staff": {"components": {"DinerInstaller": {"till": "/Till"}}},
        "Till": {"components": {"Probe": {}}}}})");
    try {
        Scenes::LoadNow("bistro");
        ADD_FAILURE() << "loaded an installer without its menu";
    } catch (const ContentError& error) {
        // Only the end is compared, as the message may open with where the setting stands.
        EXPECT_TRUE(std::string(error.what()).ends_with("DinerInstaller.menu: DinerInstaller needs this setting"))
            << error.what();
    }
}

}  // namespace
}  // namespace engine::test
