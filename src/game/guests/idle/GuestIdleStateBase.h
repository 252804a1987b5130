#pragma once

#include "game/guests/idle/IdleStateBase.h"

namespace fernwick {

class ActorWorldPoints;
class AnimatorModule;
class BodyReferencesModule;
class EmotionsModule;
class HeadIKModule;
class SocketBase;
class Socketable;

/// What an ordinary guest's idle states share: the modules they drive, and the post they hold while they run. The
/// idle point starts where the body stands; entering takes the actor's last post again and leaving frees it.
class GuestIdleStateBase : public IdleStateBase {
public:
    static void Describe(Schema<GuestIdleStateBase>& schema);

    bool CanGiveWay() const override { return true; }

protected:
    void Inject(Container& services) override;
    void OnInitializeState() override;
    void OnStartState() override;
    void OnEndState() override;

    /// Hears, or stops hearing, every socket of the body take or let go of something.
    void WatchBodySockets(bool watch);
    virtual void OnAttach(SocketBase&, Socketable&, bool /*force*/) {}
    virtual void OnDetach(SocketBase&, Socketable&) {}

    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<ActorWorldPoints> _worldPoints;
    Ref<BodyReferencesModule> _bodyReferences;
    Ref<EmotionsModule> _emotionsModule;

private:
    void HandleAttach(SocketBase& socket, Socketable& socketable, bool force) { OnAttach(socket, socketable, force); }
    void HandleDetach(SocketBase& socket, Socketable& socketable) { OnDetach(socket, socketable); }
};

}  // namespace fernwick
