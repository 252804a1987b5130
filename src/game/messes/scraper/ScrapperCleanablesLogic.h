#pragma once

#include "engine/base/Random.h"
#include "game/messes/cycle/IPlayerActivityLogic.h"
#include "game/messes/cycle/MessesLogic.h"
#include "game/messes/scraper/ScrapperCleanablesContainer.h"

namespace fernwick {

/// The gum or chocolate patches of one zone: between a fewest and a most of them are stuck about.
class ScrapperCleanableContainersByArea final : public MessByArea {
public:
    static void Describe(Schema<ScrapperCleanableContainersByArea>& schema);

    /// Those on show that are still to scrape.
    int ActiveCount() const;
    bool CanAutoSpawn() const { return ActiveCount() < _maxCount; }

private:
    int DrawTargetCount() const override;
    /// Patches still stuck stay; only when fewer than the fewest are left is the zone filled up again.
    int RefillTargetCount(int resetCount) const override;
    Messes DrawSpare(const Messes& spare, int count) override;

    /// Patches choose among themselves with draws of their own, so that their showing leaves the evening's other
    /// chances as they were, and a club loaded again shows the same ones.
    mutable RandomGenerator _random{0x6a77e1};
};

/// Owns one family of patches, gum or chocolate, that lie below it. A zone where some were scraped has them back once
/// the player has left it alone for a while, and now and then another turns up somewhere.
class ScrapperCleanablesLogic final : public MessesLogic, public IPlayerActivityLogic {
public:
    static void Describe(Schema<ScrapperCleanablesLogic>& schema);

    ScrapperCleanablesLogic() : MessesLogic({.setupDelay = 0.12f, .hidesStrays = true, .hinted = true}) {}

    const std::vector<Ref<ScrapperCleanablesContainer>>& ScContainers() const { return _scContainers; }
    std::span<const ScrapperCleanableContainersByArea> ScrapperContainersByAreas() const {
        return _scrapperContainersByAreas;
    }
    /// Shows it, unless no zone holds it, or `respectMax` and its zone has its most.
    void SpawnGum(ScrapperCleanablesContainer* container, bool respectMax);
    void TrySpawnRandomInactiveGum();
    /// The patch not on show and not scraped that lies nearest to a guest; none if every one is shown, scraped or,
    /// by `isFree`, taken.
    Ref<ScrapperCleanablesContainer> FindUseableGumForActor(
        Vec3 actorPosition, const std::function<bool(const ScrapperCleanablesContainer&)>& isFree = {}) const;

    void ResetAutoSpawnTimer() override { RestartAutoSpawnTimer(); }

private:
    void Awake() override;
    void OnDestroy() override;
    void AutoSpawn() override { TrySpawnRandomInactiveGum(); }
    void OnAnyGumFullyDisconnected(ScrapperCleanablesContainer&);
    ScrapperCleanableContainersByArea* RecordOf(ScrapperCleanablesContainer& container);

    std::vector<ScrapperCleanableContainersByArea> _scrapperContainersByAreas;
    std::vector<Ref<ScrapperCleanablesContainer>> _scContainers;
    RandomGenerator _random{0x6a77e2};
};

}  // namespace fernwick
