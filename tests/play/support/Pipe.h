#pragma once

#include "engine/scene/objects/ComponentSearch.h"
#include "game/grab/sockets/SocketJoint.h"
#include "game/messes/pipes/ToiletTube.h"
#include "game/messes/pipes/ToiletWaterSystem.h"

namespace fernwick::test {

/// The restroom's pipe loses a tube as the club opens. For a test of the taps, each open joint gets back the loose
/// sound tube nearest to it, as a player who mended it first would have left it.
inline void RefitThePipe() {
    const Ref<ToiletWaterSystem> pipe = FindComponents<ToiletWaterSystem>().at(0);
    for (const TubeSocket& joint : pipe->TubeSockets()) {
        if (joint.socketState != ToiletSocketState::Free) continue;
        Ref<Socketable> nearest;
        float nearestDistance = 0;
        for (const Ref<ToiletTube>& tube : FindComponents<ToiletTube>()) {
            if (tube->GetSocketable()->IsAttached() || tube->Owner().GetComponent<ToiletTubeCrushed>()) continue;
            const float distance = Distance(tube->Owner().Position(), joint.socket->Owner().Position());
            if (!nearest || distance < nearestDistance) {
                nearest = tube->GetSocketable();
                nearestDistance = distance;
            }
        }
        if (nearest) joint.socket->ForceAttach(*nearest);
    }
}

}  // namespace fernwick::test
