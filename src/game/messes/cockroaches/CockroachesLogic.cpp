/*
 * Keeps the cockroaches of all areas: gathers them on Awake, hidden ones too, hands them to the
 * base class together with the areas, and listens for each one's death. A kill restarts the
 * auto-spawn timer, then reports player activity, then the kill itself. Spawns asked for here go
 * through SpawnCockroach, which can check the area's ceiling and announces the newcomer.
 */
#include "game/messes/cockroaches/CockroachesLogic.h"

#include "engine/base/Random.h"

namespace fernwick {

void CockroachByArea::Describe(Schema<CockroachByArea>& schema) {
    schema.Required("areaType", &CockroachByArea::_areaType)
        .Field("minSpawnCount", &CockroachByArea::_minCount)
        .Field("maxSpawnCount", &CockroachByArea::_maxCount)
        .Field("updateAfterNoDisconnectsPuase", &CockroachByArea::_updateAfterPause);
}

int CockroachByArea::ActiveAliveCount() const {
    return static_cast<int>(std::ranges::count_if(Active(), [](const Ref<Mess>& mess) { return !mess->IsCleared(); }));
}

int CockroachByArea::DrawTargetCount() const {
    const int most = std::min(_maxCount, static_cast<int>(All().size()));
    // Both bounds are held to the number of places, and the upper end of Range is excluded, hence
    // the plus one. With a minimum of 2, a maximum of 5 and 3 places, most is 3, least is 2, and
    // the draw gives 2 or 3.
    const int least = std::min(_minCount, most);
    return Random::Range(least, most + 1);
}

int CockroachByArea::RefillTargetCount(int) const {
    const int most = std::min(_maxCount, static_cast<int>(All().size()));
    const int remaining = static_cast<int>(Active().size());
    // With a minimum of 2 and a most of 5, 3 remaining stay 3, while 1 remaining leads to a fresh
    // draw from 2 to 5.
    if (remaining >= std::min(_minCount, most)) return remaining;
    return DrawTargetCount();
}

void CockroachesLogic::Describe(Schema<CockroachesLogic>& schema) {
    schema.Field("cockroachesByArea", &CockroachesLogic::_cockroachesByArea)
        .Field("resetCockroachesInterval", &CockroachesLogic::_resetInterval);
}

void CockroachesLogic::Awake() {
    _cockroaches = GetComponentsInChildren<Cockroach>(Inactive::Include);
    Manage(_cockroaches, _cockroachesByArea);
    for (Cockroach* cockroach : _cockroaches) {
        // The event passes no argument, so the lambda carries which cockroach died; both listeners
        // are tied to this, which lets OnDestroy remove them together.
        cockroach->OnKilled.Add(this, [this, cockroach] { NoteCleaned(*cockroach); });
        cockroach->OnKilled.Add(this, &CockroachesLogic::OnAnyCockroachKilled);
    }
}

void CockroachesLogic::OnDestroy() {
    for (const Ref<Cockroach>& cockroach : _cockroaches) {
        if (cockroach) cockroach->OnKilled.RemoveAll(this);
    }
}

void CockroachesLogic::OnAnyCockroachKilled() {
    RestartAutoSpawnTimer();
    OnPlayerActivity();
    OnCockroachKilled();
}

std::vector<Ref<Cockroach>> CockroachesLogic::GetAllActiveAliveCockroaches() const {
    std::vector<Ref<Cockroach>> cockroaches;
    for (const CockroachByArea& area : _cockroachesByArea) {
        for (const Ref<Mess>& mess : area.Active()) {
            if (!mess->IsCleared()) cockroaches.push_back(mess.As<Cockroach>());
        }
    }
    return cockroaches;
}

std::vector<Ref<Cockroach>> CockroachesLogic::GetAllNonActiveCockroaches() const {
    std::vector<Ref<Cockroach>> cockroaches;
    for (const CockroachByArea& area : _cockroachesByArea) {
        for (const Ref<Mess>& mess : area.NonActive()) cockroaches.push_back(mess.As<Cockroach>());
    }
    return cockroaches;
}

CockroachByArea& CockroachesLogic::RecordOf(Cockroach& cockroach) {
    const auto found =
        std::ranges::find_if(_cockroachesByArea, [&](const CockroachByArea& area) { return area.Holds(cockroach); });
    if (found == _cockroachesByArea.end())
        throw std::invalid_argument(cockroach.Owner().Path() + " belongs to no area");
    return *found;
}

// The area is looked up before the ceiling is considered, so a stray cockroach throws either way;
// with respectMax false a full area is not turned down.
void CockroachesLogic::SpawnCockroach(Cockroach& cockroach, bool respectMax) {
    CockroachByArea& area = RecordOf(cockroach);
    if (respectMax && !area.CanAutoSpawn()) return;
    Spawn(cockroach);
    OnCockroachSpawned();
}

void CockroachesLogic::TrySpawnRandomInactiveCockroach() {
    std::vector<Ref<Cockroach>> candidates;
    for (const CockroachByArea& area : _cockroachesByArea) {
        // Full areas add no candidates, so the draw is even over the hidden, uncleared cockroaches
        // of the others, not over the areas.
        if (!area.CanAutoSpawn()) continue;
        for (const Ref<Mess>& mess : area.NonActive()) {
            if (!mess->IsCleared()) candidates.push_back(mess.As<Cockroach>());
        }
    }
    if (!candidates.empty()) SpawnCockroach(*candidates[Random::Range(0, static_cast<int>(candidates.size()))], true);
}

std::vector<Ref<Cockroach>> CockroachesLogic::FindUseableCockroachForActor(const SceneObject* actor, int count) {
    std::vector<Ref<Cockroach>> found;
    if (!actor || count <= 0) return found;
    const Vec3 from = actor->Position();
    const auto nearest = [&](std::vector<Ref<Cockroach>> cockroaches) {
        std::ranges::stable_sort(cockroaches, {}, [&](const Ref<Cockroach>& cockroach) {
            return DistanceSquared(cockroach->Owner().Position(), from);
        });
        return cockroaches;
    };
    for (const Ref<Cockroach>& cockroach : nearest(GetAllActiveAliveCockroaches())) {
        if (static_cast<int>(found.size()) == count) return found;
        found.push_back(cockroach);
    }
    // Spawning may change an area's own list, so the loop runs over a sorted copy. The ceiling is
    // asked again for each one, because the spawn before may have filled its area.
    for (const Ref<Cockroach>& cockroach : nearest(GetAllNonActiveCockroaches())) {
        if (static_cast<int>(found.size()) == count) break;
        if (!cockroach || !RecordOf(*cockroach).CanAutoSpawn()) continue;
        SpawnCockroach(*cockroach, true);
        found.push_back(cockroach);
    }
    return found;
}

}  // namespace fernwick
