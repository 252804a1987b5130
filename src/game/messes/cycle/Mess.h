#pragma once

#include "game/spatial/distance/DistanceCheckAgent.h"

namespace fernwick {

/// A place where a mess of some family can be. It needs a `DistanceCheckAgent` beside it that collects its areas.
class Mess : public Component {
public:
    /// True from the moment that it is put on show until it is reset.
    bool IsInitialized() const { return _isInitialized; }
    virtual bool IsCleared() const = 0;
    bool IsInZone(AreaZoneType zone) const { return GetComponent<DistanceCheckAgent>()->IsInArea(zone); }

    void Initialize() {
        _isInitialized = true;
        OnInitialize();
    }
    /// Dirty again, and free to be picked.
    void Reset() {
        _isInitialized = false;
        OnReset();
    }
    virtual void SetShown(bool shown) { Owner().SetActive(shown); }

    Event<Mess&> OnWorkStarted;  ///< From now on its area ages.
    Event<Mess&> OnWorkStopped;  ///< Its area's age starts over.

protected:
    virtual void OnInitialize() = 0;
    virtual void OnReset() = 0;

private:
    bool _isInitialized = false;
};

}  // namespace fernwick
