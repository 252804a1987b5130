#pragma once

#include <array>

#include "game/club/dj/DjBoothControls.h"
#include "game/core/Game.h"

namespace engine {
class ParticleSystem;
class RectTransform;
}  // namespace engine

namespace fernwick {

class DjNoteConfig;
class DjNoteView;
class DjNoteViewPool;

/// The DJ booth game's rules. Requests, each the icon of a control, slide from the right end of the track to the
/// left at random gaps, never the same twice running; while one is in the green zone its control is asked for, and
/// using that control claims it for points. One that passes the zone is missed and shrinks away in the fail zone. The
/// owner ticks it every frame and hears of claims, misses and what is asked for.
class DjNoteController final : public Component {
public:
    static constexpr std::array RequestTypes{DjControlType::Pitch, DjControlType::Speed, DjControlType::ScratchLeft,
                                             DjControlType::ScratchRight};

    static void Describe(Schema<DjNoteController>& schema);

    Event<DjControlType> OnNoteClaimed;
    Event<> OnNoteMissed;
    Event<DjControlType> OnRequestStarted;
    Event<DjControlType> OnRequestEnded;

    void BeginSession();
    void EndSession();
    void Tick(float deltaTime);
    void RegisterInteraction(DjControlType controlType, float intensity);

    int Score() const { return _score; }
    DjControlType HighlightType() const { return _highlightType; }
    const DjNoteViewPool& Pool() const { return *pool; }

private:
    void CheckEffects();
    void CacheTrackBounds();
    void SpawnNote();
    DjControlType PickRequestType();
    float NextInterval() const;
    void AdvanceNotes(float step);
    void UpdateHighlight();
    Ref<DjNoteView> FindClaimable(DjControlType controlType) const;
    void RegisterMiss(DjNoteView& view);
    void PlayClaimEffect(const DjNoteView& view);
    static bool Matches(DjControlType controlType, DjControlType requestType) { return controlType == requestType; }

    Asset<DjNoteConfig> config;
    Ref<DjNoteViewPool> pool;
    Ref<RectTransform> notePathRect;
    Ref<RectTransform> noteClaimRect;
    Ref<RectTransform> noteFailRect;
    std::vector<Ref<ParticleSystem>> claimEffects;  ///< Taken in turn, one for each claim.

    int _score = 0;
    bool _running = false;
    float _startTimer = 0;
    float _spawnTimer = 0;
    DjControlType _lastType = DjControlType::None;
    DjControlType _highlightType = DjControlType::None;
    int _nextClaimEffect = 0;
    float _spawnX = 0;
    float _greenLeft = 0;
    float _greenRight = 0;
    float _failEndX = 0;
};

}  // namespace fernwick
