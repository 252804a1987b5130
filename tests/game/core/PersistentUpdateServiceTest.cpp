#include <functional>
#include <random>

#include "engine/base/Random.h"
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
/// Of another family.
struct Visitor : Client {};
/// Of more.
template <int N>
struct Kin : Client {};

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

// A source may come long after the callbacks have joined (a module that finds its owner's only as it starts), be
// swapped for another, or be destroyed: every type's callbacks of that handle follow at their next tick.
TEST_F(Dispatcher, AnActivitySourceGivenOrLostAfterTheCallbacksHaveRunCountsAtTheNextTick) {
    Register(a, 'a', true);
    Register(b, 'b', false);
    int late = 0;
    updates->RegisterUpdate(Late, {&a, [&](float) { ++late; }}, a.handle, true);
    EXPECT_EQ(Tick(), "ab");
    EXPECT_EQ(late, 1);

    auto source = std::make_unique<Client>();
    a.handle.AddHandleActivity(*source);
    b.handle.AddHandleActivity(*source, HandleActivityMode::OverridePriority);
    EXPECT_EQ(Tick(), "b");
    EXPECT_EQ(late, 1);
    source->active = true;
    EXPECT_EQ(Tick(), "ab");
    EXPECT_EQ(late, 2);

    a.handle.AddHandleActivity(c);
    EXPECT_EQ(Tick(), "b");
    source->active = false;
    b.handle.AddHandleActivity(*source);
    EXPECT_EQ(Tick(), "");
    source.reset();
    EXPECT_EQ(Tick(), "b");
    c.active = true;
    EXPECT_EQ(Tick(), "ab");
    EXPECT_EQ(late, 3);
}

TEST_F(Dispatcher, KeepsTheFirstCallbackRefusesWhenFullAndRemovesKeepingTheOrder) {
    Register(a, 'a', true);
    Register(a, 'x', true);
    Register(b, 'b', true);
    Register(c, 'c', true);
    Register(c, 'c', true);
    const test::ExpectedError full("[PersistentUpdateService] Updates of type Regular exceed maximum count");
    Client d;
    Register(d, 'd', true);
    EXPECT_EQ(Tick(), "abc");

    updates->RemoveUpdate(Regular, a.handle);
    updates->RemoveUpdate(Regular, a.handle);
    updates->RemoveUpdate(Fixed, b.handle);
    EXPECT_EQ(Tick(), "bc");
}

// The order of the families stands however they came; within one, they go in the order in which they registered.
TEST_F(Dispatcher, OneCallbackMoreOrLessLeavesTheOthersInTheirTurns) {
    Visitor x;
    const auto registerAll = [&](bool visitorFirst) {
        if (visitorFirst) Register(x, 'x', true);
        Register(a, 'a', true);
        Register(b, 'b', false);
        if (!visitorFirst) Register(x, 'x', true);
    };
    registerAll(false);
    const std::string order = Tick();
    for (Client* client : std::initializer_list<Client*>{&a, &b, &x}) updates->RemoveUpdate(Regular, client->handle);
    registerAll(true);
    EXPECT_EQ(Tick(), order);

    std::string without = order;
    std::erase(without, 'x');
    EXPECT_EQ(without, "ab");
    updates->RemoveUpdate(Regular, x.handle);
    EXPECT_EQ(Tick(), without);
    Register(x, 'x', true);
    EXPECT_EQ(Tick(), order);
}

// Between two ticks callbacks may come and go many times over (a guest knocked down switches many off and on): each
// is in its place at the next tick, one that left before it was ever called is not, and one that came back goes after
// those of its family that stayed.
TEST_F(Dispatcher, ComingAndGoingBetweenTwoTicksLeavesEachInItsPlace) {
    Visitor x;
    Register(a, 'a', true);
    Register(x, 'x', true);
    Register(b, 'b', true);
    const std::string order = Tick();
    for (int round = 0; round < 3; ++round) {
        updates->RemoveUpdate(Regular, x.handle);
        Register(x, 'x', true);
        updates->RemoveUpdate(Regular, x.handle);
        updates->RemoveUpdate(Regular, b.handle);
        Register(b, 'b', true);
    }
    std::string without = order;
    std::erase(without, 'x');
    EXPECT_EQ(Tick(), without);

    updates->RemoveUpdate(Regular, a.handle);
    Register(x, 'x', true);
    Register(a, 'a', true);
    std::string swapped = order;
    std::swap(swapped[swapped.find('a')], swapped[swapped.find('b')]);
    EXPECT_EQ(Tick(), swapped);
    EXPECT_EQ(Tick(), swapped);
}

// A list that settles moves only the calls from the first that left or joined on: each of the others must still be
// found where it is, to be removed.
TEST_F(Dispatcher, EveryCallbackCanBeRemovedAfterOthersLeaveAndJoinAnywhereInTheList) {
    updates = Spawn(R"({"components": {"PersistentUpdateService": {"maxRegularUpdateCount": 8}}})")
                  .GetComponent<PersistentUpdateService>();
    std::array<Client, 6> clients;
    Visitor x, y;
    const std::string names = "abcdef";
    for (size_t i = 0; i < clients.size(); ++i) Register(clients[i], names[i], true);
    EXPECT_EQ(Tick(), names);
    updates->RemoveUpdate(Regular, clients[4].handle);
    Register(x, 'x', true);
    Tick();
    updates->RemoveUpdate(Regular, clients[1].handle);
    Register(y, 'y', true);
    std::string left = Tick();
    EXPECT_EQ(left.size(), 6u);
    const std::pair<Client*, char> removals[] = {{&clients[5], 'f'}, {&x, 'x'},          {&clients[0], 'a'},
                                                 {&y, 'y'},          {&clients[3], 'd'}, {&clients[2], 'c'}};
    for (const auto& [client, name] : removals) {
        updates->RemoveUpdate(Regular, client->handle);
        EXPECT_FALSE(client->handle.IsRegistered(Regular)) << name;
        std::erase(left, name);
        EXPECT_EQ(Tick(), left) << "after taking out " << name;
    }
}

// Things wake and fall asleep all evening, a few at a time or many at once: whatever came and went before, the
// callbacks go by their families and, within one, in the order in which they last joined, and each can be taken out.
TEST_F(Dispatcher, CallbacksThatComeAndGoForLongKeepTheirOrderAndCanEachBeRemoved) {
    updates = Spawn(R"({"components": {"PersistentUpdateService": {"maxRegularUpdateCount": 48}}})")
                  .GetComponent<PersistentUpdateService>();
    const std::string names = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN";
    std::vector<std::unique_ptr<Client>> clients;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::function<std::unique_ptr<Client>()> kinds[] = {
            [] { return std::make_unique<Client>(); }, [] { return std::make_unique<Visitor>(); },
            [] { return std::make_unique<Kin<1>>(); }, [] { return std::make_unique<Kin<2>>(); }};
        clients.push_back(kinds[i % std::size(kinds)]());
    }
    std::vector<int> joined(names.size(), -1);
    int joins = 0;
    const auto expected = [&] {
        std::vector<size_t> order;
        for (size_t i = 0; i < clients.size(); ++i) {
            if (clients[i]->handle.IsRegistered(Regular)) order.push_back(i);
        }
        std::ranges::sort(order, {}, [&](size_t i) { return std::pair(Random::FamilyKeyOf(*clients[i]), joined[i]); });
        std::string calls;
        for (const size_t i : order) calls += names[i];
        return calls;
    };

    std::mt19937 random(7);
    const auto pick = [&](size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random); };
    for (int tick = 0; tick < 400; ++tick) {
        // Mostly one or two either way; now and then a burst, or most of them coming or going.
        const size_t changes = tick % 50 == 0 ? 30 : tick % 17 == 16 ? 10 : pick(3);
        for (size_t change = 0; change < changes; ++change) {
            const size_t i = pick(clients.size());
            Client& client = *clients[i];
            if (client.handle.IsRegistered(Regular)) {
                updates->RemoveUpdate(Regular, client.handle);
                ASSERT_FALSE(client.handle.IsRegistered(Regular)) << names[i] << " at tick " << tick;
            } else {
                Register(client, names[i], true);
                joined[i] = joins++;
            }
        }
        const std::string calls = expected();
        ASSERT_EQ(Tick(), calls) << "at tick " << tick;
    }
}

TEST_F(Dispatcher, OneRegisteredDuringATickIsCalledInItAfterTheOthers) {
    Visitor x;
    const auto callback = [&](float) {
        calls += 'a';
        Register(x, 'x', true);
    };
    updates->RegisterUpdate(Regular, {&a, callback}, a.handle, true);
    Register(b, 'b', true);
    EXPECT_EQ(Tick(), "abx");
    const std::string next = Tick();
    EXPECT_TRUE(next == "abx" || next == "xab") << next;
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
    EXPECT_EQ(Tick(), "ba");
    EXPECT_EQ(Tick(), "b");
    // Neither holds its room any longer.
    Client d;
    Register(c, 'c', true);
    Register(d, 'd', true);
    EXPECT_EQ(Tick().size(), 3u);
}

}  // namespace
}  // namespace fernwick
