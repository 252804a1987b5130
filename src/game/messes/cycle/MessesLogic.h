#pragma once

#include "game/core/update/UpdateHandle.h"
#include "game/messes/cycle/MessByArea.h"

namespace fernwick {

class HintTargeter;
class ITutorialState;
class PersistentUpdateService;
class SaveService;

/// Owns the messes of one family that lie below it. It shows a few in each zone, and dirties a zone again once the
/// player has worked there, left it alone for a while, and gone elsewhere.
class MessesLogic : public Component {
protected:
    /// How a family takes part in the cycle.
    struct Rules {
        float setupDelay = 0.1f;  ///< Seconds for the distance checks to find each mess's zone.
        bool highPriority = false;
        bool agesInTutorial = true;
        bool hidesStrays = false;  ///< Hide the messes that stand in none of its zones.
        bool hinted = false;       ///< Hand each mess that comes on show to the hint targeter.
    };

    explicit MessesLogic(Rules rules) : _rules(rules) {}

    /// Call it on waking. The areas must stay where they are from then on.
    template <class Item, class Area>
    void Manage(const std::vector<Ref<Item>>& messes, std::vector<Area>& areas) {
        for (Item* mess : messes) _messes.push_back(Ref<Mess>(*mess));
        for (Area& area : areas) _areas.push_back(&area);
    }

    /// The first that holds it. Throws when none does.
    MessByArea& AreaOf(Mess& mess) const;
    void Spawn(Mess& mess);

    /// Comes once an interval, outside the tutorial. A family whose messes appear by themselves shows one now.
    virtual void AutoSpawn() {}
    /// Comes after a zone that was left alone has its messes back.
    virtual void OnAreaReinitialized(MessByArea& /*area*/) {}
    void RestartAutoSpawnTimer() { _globalAutoSpawnTimer = 0; }
    /// A family calls it when the player has cleaned one of its messes, and been paid for it: until it is dirtied
    /// again, or the night is cashed out, a restart does not bring it back.
    void NoteCleaned(const Mess& mess);

    void Inject(Container& services) override;
    void OnEnable() override;
    void Start() override { StartRoutine(SetupRoutine()); }
    void OnDisable() override;

    float _resetInterval = 300;  ///< Seconds for which an area must be left alone.

private:
    Routine SetupRoutine();
    void UpdateStep(float deltaTime);
    void AgeAreas(float deltaTime);
    void OnWorkStarted(Mess& mess);
    void OnWorkStopped(Mess& mess);
    /// For each mess on show after the setup, a reset of its area or a spawn, even if it showed before.
    void RegisterHint(Mess& mess);
    /// One on show and dirty again.
    void NoteDirtied(const Mess& mess);

    Ref<PersistentUpdateService> _updates;
    Ref<ITutorialState> _tutorial;
    Ref<HintTargeter> _hintTargeter;
    Ref<SaveService> _saveService;

    Rules _rules;
    MessByArea::Messes _messes;
    std::vector<MessByArea*> _areas;
    Ref<DistanceCheckAgent> _playerAgent;
    UpdateHandle _updateHandle{this};
    float _globalAutoSpawnTimer = 0;
};

}  // namespace fernwick
