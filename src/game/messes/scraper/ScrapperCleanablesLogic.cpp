/*
 * Decides how many patches each area shows and which of the spare ones come next. Awake collects
 * the patches and hands them with the area records to Manage, and each patch scraped clean is
 * noted, restarts the spawn timer and counts as player activity. Spawning goes through SpawnGum,
 * which looks up the patch's area and, if asked, keeps to its limit. FindUseableGumForActor only
 * searches and spawns nothing.
 */
#include "game/messes/scraper/ScrapperCleanablesLogic.h"

#include "game/core/utilities/RandomUtilities.h"

namespace fernwick {

using Self = ScrapperCleanablesLogic;

void ScrapperCleanableContainersByArea::Describe(Schema<ScrapperCleanableContainersByArea>& schema) {
    schema.Required("areaType", &ScrapperCleanableContainersByArea::_areaType)
        .Field("minCount", &ScrapperCleanableContainersByArea::_minCount)
        .Field("maxCount", &ScrapperCleanableContainersByArea::_maxCount)
        .Field("updateAfterNoDisconnectsPuase", &ScrapperCleanableContainersByArea::_updateAfterPause);
}

int ScrapperCleanableContainersByArea::ActiveCount() const {
    // A patch that has been scraped does not count, even while it is still listed as active.
    return static_cast<int>(std::ranges::count_if(Active(), [](const Ref<Mess>& mess) { return !mess->IsCleared(); }));
}

int ScrapperCleanableContainersByArea::DrawTargetCount() const {
    // The draw comes before the clamp, so a most beyond the patches at hand makes all of them the likeliest.
    const int drawn = _random.Range(_minCount, _maxCount + 1);
    // With a range of 2 to 10 and four patches at hand, the draws 4 to 10 all end as four, which
    // is seven of the nine possible draws.
    return std::clamp(drawn, 0, static_cast<int>(All().size()));
}

int ScrapperCleanableContainersByArea::RefillTargetCount(int) const {
    const int remaining = static_cast<int>(Active().size());
    // An area that still has its minimum is left as it is: with a minimum of 3, three patches stay
    // three, while two lead to a fresh draw.
    if (remaining >= _minCount) return remaining;
    return DrawTargetCount();
}

MessByArea::Messes ScrapperCleanableContainersByArea::DrawSpare(const Messes& spare, int count) {
    return Utilities::RandomUnique(spare, count, _random);
}

void ScrapperCleanablesLogic::Describe(Schema<ScrapperCleanablesLogic>& schema) {
    schema.Field("scrapperContainersByAreas", &Self::_scrapperContainersByAreas)
        .Field("resetGumsInterval", &Self::_resetInterval);
}

void ScrapperCleanablesLogic::Awake() {
    // Patches that are switched off must be found too, or they could not be managed as spares.
    _scContainers = GetComponentsInChildren<ScrapperCleanablesContainer>(Inactive::Include);
    Manage(_scContainers, _scrapperContainersByAreas);
    for (ScrapperCleanablesContainer* container : _scContainers)
        container->OnFullyDisconnected.Add(this, &Self::OnAnyGumFullyDisconnected);
}

void ScrapperCleanablesLogic::OnDestroy() {
    for (const Ref<ScrapperCleanablesContainer>& container : _scContainers) {
        // On teardown a patch may be gone before this object, so each reference is checked first.
        if (container) container->OnFullyDisconnected.Remove(this, &Self::OnAnyGumFullyDisconnected);
    }
}

void ScrapperCleanablesLogic::OnAnyGumFullyDisconnected(ScrapperCleanablesContainer& container) {
    NoteCleaned(container);
    RestartAutoSpawnTimer();
    OnPlayerActivity();
}

// Null when no area holds the patch. The pointer leads into the vector of areas, so it must not be
// kept across a change to that vector.
ScrapperCleanableContainersByArea* ScrapperCleanablesLogic::RecordOf(ScrapperCleanablesContainer& container) {
    const auto found =
        std::ranges::find_if(_scrapperContainersByAreas, [&](const auto& area) { return area.Holds(container); });
    return found == _scrapperContainersByAreas.end() ? nullptr : &*found;
}

void ScrapperCleanablesLogic::SpawnGum(ScrapperCleanablesContainer* container, bool respectMax) {
    if (!container) return;
    ScrapperCleanableContainersByArea* area = RecordOf(*container);
    // Without respectMax the area's limit is passed over, but a patch that belongs to no area is
    // refused either way.
    if (!area || (respectMax && !area->CanAutoSpawn())) return;
    Spawn(*container);
}

// The spares of all areas with room go into a single draw, so an area's chance grows with its
// number of spares: with three in one area and one in another, the first is chosen three times out
// of four.
void ScrapperCleanablesLogic::TrySpawnRandomInactiveGum() {
    std::vector<ScrapperCleanablesContainer*> candidates;
    for (const ScrapperCleanableContainersByArea& area : _scrapperContainersByAreas) {
        if (!area.CanAutoSpawn()) continue;
        for (const Ref<Mess>& mess : area.NonActive()) {
            if (!mess->IsCleared()) candidates.push_back(mess.As<ScrapperCleanablesContainer>().Get());
        }
    }
    if (!candidates.empty()) SpawnGum(candidates[_random.Range(0, static_cast<int>(candidates.size()))], true);
}

// Finds the nearest spare patch that is not scraped off, or null if there is none. An empty isFree
// lets every patch through. The distance is compared first, so isFree is asked only about a patch
// that would win: at distances 5, 3 and 4, with all of them free, it is asked about the first two
// only.
Ref<ScrapperCleanablesContainer> ScrapperCleanablesLogic::FindUseableGumForActor(
    Vec3 actorPosition, const std::function<bool(const ScrapperCleanablesContainer&)>& isFree) const {
    Ref<ScrapperCleanablesContainer> nearest;
    float least = Infinity;
    for (const ScrapperCleanableContainersByArea& area : _scrapperContainersByAreas) {
        for (const Ref<Mess>& mess : area.NonActive()) {
            const Ref<ScrapperCleanablesContainer> patch = mess.As<ScrapperCleanablesContainer>();
            if (!patch || patch->IsFullyDisconnected()) continue;
            const float distance = Distance(patch->Owner().Position(), actorPosition);
            // Only a nearer one wins, so the first of equals stays.
            if (distance >= least || (isFree && !isFree(*patch))) continue;
            nearest = patch;
            least = distance;
        }
    }
    return nearest;
}

}  // namespace fernwick
