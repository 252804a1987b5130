#include <algorithm>
#include <chrono>
#include <numeric>
#include <thread>

#include "engine/jobs/Jobs.h"
#include "engine/physics/simulation/IslandSolver.h"
#include "engine/physics/simulation/Substeps.h"
#include "engine/physics/simulation/World.h"

namespace engine::physics {
namespace {

/// Of the solver's rows times its passes: less is not worth waking another thread for.
constexpr float LeastLotCost = 2000;
/// Lots for each thread, so that one that drew the heavy islands is not left to finish alone, and the last lots are
/// small enough for whoever is free to even out the end.
constexpr int LotsPerThread = 8;
/// How long the main thread watches for the last lots before it sleeps, as it does for the last batch of a job.
constexpr auto WatchBeforeSleeping = std::chrono::microseconds(30);

}  // namespace

// Islands share nothing dynamic, but a kinematic body that two of them meet, such as the animated bone of a guest whom
// two props lean on, is written into by the solver of each: so those go to one thread, one after the other, in the
// order in which they were found. Nothing else that a solve reads changes until all are done, and so the answer does
// not depend on how many threads there are or which one takes what.
void World::GroupIslands() {
    const auto rootOf = [this](int index) {
        while (_islands[index].group != index) index = _islands[index].group = _islands[_islands[index].group].group;
        return index;
    };
    for (int i = 0; i < std::ssize(_islands); ++i) {
        Island& island = _islands[i];
        island.group = i;
        island.needsSubsteps =
            (!island.contacts.empty() || !island.constraints.empty()) && NeedsSubsteps(island, _deltaTime);
        island.cost = SolveCost(island);

        const auto meet = [&](Body* body) {
            if (!body || body->IsDynamic()) return;
            // Measured here once, rather than by two threads at the same time.
            body->Mass();
            // One that rests stands in as the ground, and nothing is written into it.
            if (!body->IsAwake()) return;
            if (std::exchange(body->metAt, _step) != _step) {
                body->metBy = i;
                return;
            }
            const int first = rootOf(body->metBy), second = rootOf(i);
            _islands[Max(first, second)].group = Min(first, second);
        };
        for (const Constraint* constraint : island.constraints) {
            meet(constraint->body);
            meet(constraint->base);
        }
        for (const Contact* contact : island.contacts) {
            meet(contact->first->body);
            meet(contact->second->body);
        }
    }
    for (int i = 0; i < std::ssize(_islands); ++i) _islands[i].group = rootOf(i);
}

void World::MoveIslands() {
    GroupIslands();
    const int threads = Jobs::ThreadCount();
    while (std::ssize(_solvers) < threads) _solvers.push_back(std::make_unique<IslandSolver>());

    // The heaviest groups first, each whole and in its order, and the light ones gathered into lots of some weight.
    _groupCosts.assign(_islands.size(), 0);
    float total = 0;
    for (size_t i = 0; i < _islands.size(); ++i) {
        _groupCosts[_islands[i].group] += _islands[i].cost;
        total += _islands[i].cost;
    }
    _islandOrder.resize(_islands.size());
    std::iota(_islandOrder.begin(), _islandOrder.end(), 0);
    std::ranges::sort(_islandOrder, [this](int a, int b) {
        const int groupA = _islands[a].group, groupB = _islands[b].group;
        if (groupA != groupB) {
            const float costA = _groupCosts[groupA], costB = _groupCosts[groupB];
            return costA != costB ? costA > costB : groupA < groupB;
        }
        return a < b;
    });
    // A lot ends where the next group would take it past its share, once it is worth a thread: two groups each just
    // under a share had made one lot of nearly two, which whoever drew it was left to finish alone.
    const float lotCost = Max(total / static_cast<float>(threads * LotsPerThread), LeastLotCost);
    _lotStarts.clear();
    float cost = lotCost;
    for (int i = 0; i < std::ssize(_islandOrder); ++i) {
        const Island& island = _islands[_islandOrder[i]];
        const bool groupStarts = i == 0 || island.group != _islands[_islandOrder[i - 1]].group;
        const bool full = cost >= lotCost || (cost >= LeastLotCost && cost + _groupCosts[island.group] > lotCost);
        if (groupStarts && full && (threads > 1 || _lotStarts.empty())) {
            _lotStarts.push_back(i);
            cost = 0;
        }
        cost += island.cost;
    }
    _lotStarts.push_back(static_cast<int>(_islandOrder.size()));

    const int lots = static_cast<int>(_lotStarts.size()) - 1;
    if (lots == 1) {
        MoveLot(0);
    } else if (lots > 1) {
        LotClaims& claims = *_lotClaims;
        const uint64_t step = uint64_t{_step} << 32;
        claims.done.store(0, std::memory_order_relaxed);
        claims.awaited.store(false, std::memory_order_relaxed);
        claims.next.store(step, std::memory_order_release);
        Jobs::ParallelFor(Min(lots - 1, Jobs::WorkerCount()), 1,
                          [this, shared = _lotClaims, step, lots](int) { TakeLots(this, *shared, step, lots); });
        Jobs::Kick();
        TakeLots(this, claims, step, lots);
        // What is left is being solved. Whoever ends a lot while the main thread sleeps wakes it; the main thread
        // either sees that lot ended or is seen asleep.
        const auto since = std::chrono::steady_clock::now();
        for (int done; (done = claims.done.load(std::memory_order_acquire)) < lots;) {
            if (std::chrono::steady_clock::now() - since < WatchBeforeSleeping) {
                std::this_thread::yield();
                continue;
            }
            claims.awaited.store(true);
            done = claims.done.load();
            if (done < lots) claims.done.wait(done);
        }
    }
}

void World::TakeLots(World* world, LotClaims& claims, uint64_t step, int lots) {
    constexpr uint64_t LotBits = 0xffffffff;
    uint64_t next = claims.next.load(std::memory_order_acquire);
    while ((next & ~LotBits) == step && static_cast<int>(next & LotBits) < lots) {
        if (!claims.next.compare_exchange_weak(next, next + 1, std::memory_order_acq_rel, std::memory_order_acquire))
            continue;
        world->MoveLot(static_cast<int>(next & LotBits));
        claims.done.fetch_add(1);
        if (claims.awaited.load()) claims.done.notify_all();
        next = claims.next.load(std::memory_order_acquire);
    }
}

void World::MoveLot(int lot) {
    IslandSolver& solver = *_solvers[Jobs::WorkerIndex()];
    for (int i = _lotStarts[lot]; i < _lotStarts[lot + 1]; ++i) {
        Island& island = _islands[_islandOrder[i]];
        MoveIsland(island, solver);
        MarkWhipped(island);
    }
}

}  // namespace engine::physics
