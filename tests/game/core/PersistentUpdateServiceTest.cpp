#include "game/core/update/PersistentUpdateService.h"
#include "support/EngineTest.h"

namespace fernwick {
namespace {

using enum PersistentUpdateType;

struct Client : Object, IUpdateHandleActivity {
    bool IsActive() const override { return active; }

    UpdateHandle handle{this};
    bool active = false;
    float elapsed = 0;
};

class Dispatcher : public test::EngineTest {
protected:
    /// The client writes its name when it is called, and takes this long.
    void Register(Client& client, char name, bool highPriority, double cost = 0) {
        const auto callback = [=, this, &client](float seconds) {
            calls += name;
            client.elapsed = seconds;
            Engine::Current().Stall(cost);
        };
        updates->RegisterUpdate(Regular, {&client, callback}, client.handle, highPriority);
    }
    std::string Tick() {
        RunFrames();
        return std::exchange(calls, {});
    }

    Ref<PersistentUpdateService> updates =
        Spawn(R"({"components": {"PersistentUpdateService": {"maxRegularUpdateCount": 3}}})")
            .GetComponent<PersistentUpdateService>();
    Client a, b, c;
    std::string calls;
};

TEST_F(Dispatcher, LowPriorityCallbacksTakeTurnsWithinTheBudget) {
    Register(a, 'a', false, 0.01);
    Register(b, 'b', false, 0.01);
    Register(c, 'c', false, 0.01);
    EXPECT_EQ(Tick(), "ab");
    EXPECT_EQ(Tick(), "c");
    EXPECT_FLOAT_EQ(c.elapsed, Time::Now());
    EXPECT_EQ(Tick(), "ab");
}

TEST_F(Dispatcher, AnActivitySourceSkipsOrPromotes) {
    Register(a, 'a', false, 1);
    Register(b, 'b', true);
    Register(c, 'c', false);
    b.handle.AddHandleActivity(b);
    c.handle.AddHandleActivity(c, HandleActivityMode::OverridePriority);
    EXPECT_EQ(Tick(), "a");
    EXPECT_EQ(Tick(), "c");
    b.active = c.active = true;
    EXPECT_EQ(Tick(), "abc");
}

TEST_F(Dispatcher, KeepsTheFirstCallbackRefusesWhenFullAndRemovesBySwapping) {
    Register(a, 'a', true);
    Register(a, 'x', true);
    Register(b, 'b', true);
    Register(c, 'c', true);
    const test::ExpectedError full("[PersistentUpdateService] Updates of type Regular exceed maximum count");
    Register(c, 'c', true);
    EXPECT_EQ(Tick(), "abc");

    updates->RemoveUpdate(Regular, a.handle);
    updates->RemoveUpdate(Regular, a.handle);
    updates->RemoveUpdate(Fixed, b.handle);
    EXPECT_EQ(Tick(), "cb");
}

TEST_F(Dispatcher, DropsTheCallbackOfADestroyedOwnerAndSurvivesOneThatRemovesItself) {
    auto doomed = std::make_unique<Client>();
    Register(*doomed, 'x', true);
    Register(b, 'b', true);
    const auto once = [this, name = std::string("a callback that is freed by its own removal")] {
        updates->RemoveUpdate(Regular, a.handle);
        calls += name[0];
    };
    updates->RegisterUpdate(Regular, {&a, once}, a.handle, true);
    doomed.reset();
    EXPECT_EQ(Tick(), "a");
    EXPECT_EQ(Tick(), "b");
}

}  // namespace
}  // namespace fernwick
