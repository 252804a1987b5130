/*
 * Gathers the posters below it, hands them to the mess cycle by area, and tells that cycle of each
 * one torn down. The areas settle how many posters to show and draw which. Being on show (active
 * in its area) and being nailed up (connected) are separate states, and the queries here combine
 * them.
 */
#include "game/messes/posters/PostersLogic.h"

#include "game/core/utilities/RandomUtilities.h"

namespace fernwick {

void PosterByArea::Describe(Schema<PosterByArea>& schema) {
    schema.Required("areaType", &PosterByArea::_areaType)
        .Field("intensity", &PosterByArea::_intensity)
        .Field("updateAfterNoDisconnectsPuase", &PosterByArea::_updateAfterPause);
}

// The cast cuts off the fraction: an intensity of 0.5 over 7 posters gives 3. The default
// intensity of 0 gives none.
int PosterByArea::DrawTargetCount() const { return static_cast<int>(_intensity * static_cast<float>(All().size())); }

int PosterByArea::RefillTargetCount(int resetCount) const {
    Log::Info("Added new random scrapper containers:{}", resetCount);
    // Counts on from what is still on show: 4 active and 2 reset make a target of 6.
    return static_cast<int>(Active().size()) + resetCount;
}

MessByArea::Messes PosterByArea::DrawSpare(const Messes& spare, int count) {
    return Utilities::RandomUnique(spare, count, _random);
}

void PostersLogic::Describe(Schema<PostersLogic>& schema) {
    schema.Field("postersByAreas", &PostersLogic::_postersByAreas)
        .Field("resetGumsInterval", &PostersLogic::_resetInterval)
        .Field("pickupFxObj", &PostersLogic::_pickupFxObj)
        .Field("targetFxObj", &PostersLogic::_targetFxObj);
}

void PostersLogic::Awake() {
    // Inactive ones are included, since a hidden poster must be managed and subscribed to before
    // it is first put up.
    _posters = GetComponentsInChildren<Poster>(Inactive::Include);
    Manage(_posters, _postersByAreas);
    for (Poster* poster : _posters) {
        // All posters share this one pair of markers.
        poster->InitializeFx(_pickupFxObj, _targetFxObj);
        poster->OnDisconnect.Add(this, &PostersLogic::OnPosterDisconnected);
    }
    for (const Ref<SceneObject>& marker : {_pickupFxObj, _targetFxObj}) {
        if (marker) marker->SetActive(false);
    }
}

void PostersLogic::OnDestroy() {
    for (const Ref<Poster>& poster : _posters) {
        if (poster) poster->OnDisconnect.Remove(this, &PostersLogic::OnPosterDisconnected);
    }
}

void PostersLogic::OnPosterDisconnected(Poster& poster) {
    NoteCleaned(poster);
    RestartAutoSpawnTimer();
    OnPlayerActivity();
}

std::vector<Ref<Poster>> PostersLogic::GetAllNonActivePosters() const {
    std::vector<Ref<Poster>> posters;
    for (const PosterByArea& area : _postersByAreas) {
        for (const Ref<Mess>& mess : area.NonActive()) posters.push_back(mess.As<Poster>());
    }
    return posters;
}

// A poster can be active yet off the wall, in a hand or fallen, so each active one is checked for
// its nail as well.
std::vector<Ref<Poster>> PostersLogic::GetAllActiveConnectedPosters() const {
    std::vector<Ref<Poster>> posters;
    for (const PosterByArea& area : _postersByAreas) {
        for (const Ref<Mess>& mess : area.Active()) {
            if (const Ref<Poster> poster = mess.As<Poster>(); poster->IsConnected()) posters.push_back(poster);
        }
    }
    return posters;
}

Ref<Poster> PostersLogic::FindUseablePosterForActor(Vec3 actorPosition) const {
    Ref<Poster> nearest;
    float least = Infinity;
    for (const Ref<Poster>& poster : GetAllActiveConnectedPosters()) {
        const float distance = Distance(poster->Owner().Position(), actorPosition);
        // At equal distances the earlier poster stays. With no candidates the result is an empty
        // reference.
        if (distance >= least) continue;
        nearest = poster;
        least = distance;
    }
    return nearest;
}

void PostersLogic::SpawnPoster(Poster& poster) { Spawn(poster); }

void PostersLogic::TrySpawnRandomInactivePoster() {
    std::vector<Ref<Poster>> candidates = GetAllNonActivePosters();
    // A hidden poster that is not connected is passed over, so what gets spawned is already nailed
    // up.
    std::erase_if(candidates, [](const Ref<Poster>& poster) { return !poster->IsConnected(); });
    if (!candidates.empty()) SpawnPoster(*candidates[_random.Range(0, static_cast<int>(candidates.size()))]);
}

}  // namespace fernwick
