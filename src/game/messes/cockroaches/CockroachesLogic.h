#pragma once

#include "game/messes/cockroaches/Cockroach.h"
#include "game/messes/cycle/IPlayerActivityLogic.h"
#include "game/messes/cycle/MessesLogic.h"

namespace fernwick {

/// The cockroaches of one zone: between a fewest and a most of them run about.
class CockroachByArea final : public MessByArea {
public:
    static void Describe(Schema<CockroachByArea>& schema);

    int ActiveAliveCount() const;
    bool CanAutoSpawn() const { return ActiveAliveCount() < _maxCount; }

private:
    int DrawTargetCount() const override;
    /// The living ones stay; only when fewer than the fewest are left is the zone filled up again.
    int RefillTargetCount(int resetCount) const override;
};

/// Owns every cockroach of the club. A zone where some were killed has them back once the player has left it alone
/// for a while, and now and then one more comes out of hiding somewhere.
class CockroachesLogic final : public MessesLogic, public IPlayerActivityLogic {
public:
    static void Describe(Schema<CockroachesLogic>& schema);

    CockroachesLogic() : MessesLogic({.setupDelay = 0.1f, .agesInTutorial = true, .hinted = true}) {}

    /// On show or not.
    const std::vector<Ref<Cockroach>>& Cockroaches() const { return _cockroaches; }
    std::span<const CockroachByArea> CockroachesByArea() const { return _cockroachesByArea; }
    std::vector<Ref<Cockroach>> GetAllActiveAliveCockroaches() const;
    std::vector<Ref<Cockroach>> GetAllNonActiveCockroaches() const;
    /// The `count` living ones nearest to an actor's root, bringing out hidden ones where there are too few.
    std::vector<Ref<Cockroach>> FindUseableCockroachForActor(const SceneObject* actor, int count);
    /// Throws for a cockroach that belongs to no area.
    void SpawnCockroach(Cockroach& cockroach, bool respectMax);
    void TrySpawnRandomInactiveCockroach();
    static void SetCockroachActive(Cockroach& cockroach, bool active) { cockroach.SetShown(active); }

    void ResetAutoSpawnTimer() override { RestartAutoSpawnTimer(); }

    Event<> OnCockroachKilled;
    Event<> OnCockroachSpawned;

private:
    void Awake() override;
    void OnDestroy() override;
    void AutoSpawn() override { TrySpawnRandomInactiveCockroach(); }
    void OnAreaReinitialized(MessByArea&) override { OnCockroachSpawned(); }
    void OnAnyCockroachKilled();
    CockroachByArea& RecordOf(Cockroach& cockroach);

    std::vector<CockroachByArea> _cockroachesByArea;

    std::vector<Ref<Cockroach>> _cockroaches;
};

}  // namespace fernwick
