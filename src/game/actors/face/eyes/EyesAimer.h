#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "engine/jobs/JobHandle.h"
#include "engine/scene/System.h"
#include "game/core/Game.h"

namespace fernwick {

class EyesModule;

/// Aims the eyes of every guest in sight in one job over the guests. Each guest's eyes gather what they need in their
/// own update before drawing; the job works out their turns beside the main thread while the batcher and the culling
/// get ready, and the bones and lids are set just before the culling, guest after guest in the order they came.
class EyesAimer final : public System {
public:
    /// What aiming one eye reads, and what it gives.
    struct Eye {
        Quat shown = IdentityRotation;           ///< The eye's smoothed rotation, in the world.
        Quat parentRotation = IdentityRotation;  ///< Of the bone it turns in, in the world.
        bool hasParent = false;
        Vec3 fromMiddle{0};  ///< Towards the aim, from between the eyes, or the head's forward.
        Vec3 fromEye{0};     ///< Towards the aim, from the eye itself.
        float hit = 0;       ///< Its squint.

        Quat aimed = IdentityRotation;  ///< Given: the new smoothed rotation.
        float lid = 0;                  ///< Given: the lid's weight.
    };
    struct Aim {
        EyesModule* module = nullptr;
        Eye left, right;
        Quat offsetTurn = IdentityRotation;
        float blink = 0;
        float deltaTime = 0;
        bool forceOpen = false;
    };

    EyesAimer();
    ~EyesAimer() override;

    /// The module's eyes for this frame; `EyesModule::ShowAim` takes the result. A module that is reset before then
    /// must `Forget` its aim.
    void Add(const Aim& aim);
    void Forget(const EyesModule& module);

private:
    void Schedule();
    void Apply();

    std::vector<Aim> _aims;
    JobHandle _job;
    int _frame = -1;  ///< Of the aims gathered.
};

}  // namespace fernwick
