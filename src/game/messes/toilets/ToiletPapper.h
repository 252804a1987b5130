#pragma once

#include "game/core/Game.h"

namespace fernwick {

class ObjectActivityController;
class SocketBase;
class Socketable;

/// A roll of toilet paper: while it hangs in its holder its body is left alone, neither put to sleep nor woken.
class ToiletPapper final : public Component {
public:
    static void Describe(Schema<ToiletPapper>& schema);

    void OnAttach(SocketBase&);
    void OnUnattach(SocketBase&);

private:
    void OnEnable() override;

    Ref<Socketable> _socketable;
    Ref<ObjectActivityController> _objectActivityController;
};

}  // namespace fernwick
