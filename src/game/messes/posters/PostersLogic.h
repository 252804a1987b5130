#pragma once

#include "engine/base/Random.h"
#include "game/messes/cycle/IPlayerActivityLogic.h"
#include "game/messes/cycle/MessesLogic.h"
#include "game/messes/posters/Poster.h"

namespace fernwick {

class PosterByArea final : public MessByArea {
public:
    static void Describe(Schema<PosterByArea>& schema);

private:
    /// A share of the zone's posters, rounded down.
    int DrawTargetCount() const override;
    /// As many as were torn down, drawn anew.
    int RefillTargetCount(int resetCount) const override;
    Messes DrawSpare(const Messes& spare, int count) override;

    float _intensity = 0;
    /// Posters choose among themselves with draws of their own, so that putting them up leaves the evening's other
    /// chances as they were.
    RandomGenerator _random{0x9057e5};
};

/// Owns every poster of the club. Outside the tutorial it puts a hidden one up now and then; a zone whose posters
/// were torn down has them back once the player has left it alone.
class PostersLogic final : public MessesLogic, public IPlayerActivityLogic {
public:
    static void Describe(Schema<PostersLogic>& schema);

    PostersLogic() : MessesLogic({.setupDelay = 0.1f, .hinted = true}) {}

    /// On show or not.
    const std::vector<Ref<Poster>>& Posters() const { return _posters; }
    std::span<const PosterByArea> PostersByAreas() const { return _postersByAreas; }
    /// The nearest that is on show and up, or none.
    Ref<Poster> FindUseablePosterForActor(Vec3 actorPosition) const;
    /// Throws for a poster that belongs to no area.
    void SpawnPoster(Poster& poster);
    void TrySpawnRandomInactivePoster();
    std::vector<Ref<Poster>> GetAllNonActivePosters() const;
    std::vector<Ref<Poster>> GetAllActiveConnectedPosters() const;

    void ResetAutoSpawnTimer() override { RestartAutoSpawnTimer(); }

private:
    void Awake() override;
    void OnDestroy() override;
    void AutoSpawn() override { TrySpawnRandomInactivePoster(); }
    void OnPosterDisconnected(Poster&);

    std::vector<PosterByArea> _postersByAreas;
    Ref<SceneObject> _pickupFxObj;
    Ref<SceneObject> _targetFxObj;

    std::vector<Ref<Poster>> _posters;
    RandomGenerator _random{0x9057e6};
};

}  // namespace fernwick
