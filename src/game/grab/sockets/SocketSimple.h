#pragma once

#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/sockets/SocketBase.h"

namespace fernwick {

/// For a socket that never moves. It takes the item out of the hand, and may leave it solid.
class SocketSimple final : public SocketBase {
public:
    static void Describe(Schema<SocketSimple>& schema);

private:
    void Inject(Container& services) override;
    void Attach(Socketable& socketable, bool force, SceneObject* anchor) override;

    Ref<HandsGrabber> _handsGrabber;
};

}  // namespace fernwick
