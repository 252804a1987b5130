#pragma once

#include "game/core/Game.h"

namespace fernwick {

class FoamManager;

/// Something that foam does something to: a fire that it puts out. Foam entering one of its triggers marks it, and
/// the manager has it react once in the next frame.
class FoamHittable : public Component {
public:
    static void Describe(Schema<FoamHittable>& schema) { schema.NoSettings(); }

    /// While foam touches it: a piece that came in counts for a moment, so a stream of them touches it steadily.
    bool NeedToProcessHit() const { return _needToProcessHit || Time::Now() < _touchedUntil; }
    void SetNeedToProcessHit(bool need) {
        _needToProcessHit = need;
        if (need) _touchedUntil = Time::Now() + TouchMemory;
    }
    virtual void ProcessHit() = 0;

protected:
    void Inject(Container& services) override;
    void Start() override;
    void OnDestroy() override;

private:
    Ref<FoamManager> _foamManager;
    static constexpr float TouchMemory = 0.1f;  ///< Seconds: longer than a foam gun takes between two pieces.
    bool _needToProcessHit = false;
    float _touchedUntil = 0;
};

}  // namespace fernwick
