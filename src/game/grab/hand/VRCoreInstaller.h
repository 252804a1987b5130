/*
 * Declares an installer that holds references to the grabber and the hand colliders, beside the
 * override that is given the container for its bindings.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/rig/HandsColliders.h"

namespace fernwick {

class VRCoreInstaller final : public Installer {
public:
    static void Describe(Schema<VRCoreInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<HandsGrabber> _handsGrabber;
    Ref<HandsColliders> _handsColliders;
};

}  // namespace fernwick
