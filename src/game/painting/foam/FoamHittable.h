#pragma once

#include "game/core/Game.h"

namespace fernwick {

class FoamManager;

/// Something that foam does something to: a fire that it puts out. Foam entering one of its triggers marks it, and
/// the manager has it react once in the next frame.
class FoamHittable : public Component {
public:
    static void Describe(Schema<FoamHittable>& schema) { schema.NoSettings(); }

    bool NeedToProcessHit() const { return _needToProcessHit; }
    void SetNeedToProcessHit(bool need) { _needToProcessHit = need; }
    virtual void ProcessHit() = 0;

protected:
    void Inject(Container& services) override;
    void Start() override;
    void OnDestroy() override;

private:
    Ref<FoamManager> _foamManager;
    bool _needToProcessHit = false;
};

}  // namespace fernwick
