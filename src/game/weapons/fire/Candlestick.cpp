/*
 * Lets candles stand in a holder's sockets without the two pushing each other. When an item is
 * attached, the socket's own collider is switched on, and if the item is a CandleBig, collisions
 * between it and the holder are ignored; detaching undoes both. Awake collects the sockets and
 * colliders that the event handlers then rely on.
 */
#include "game/weapons/fire/Candlestick.h"

#include "engine/physics/Collider.h"
#include "game/grab/sockets/SocketBase.h"
#include "game/grab/sockets/Socketable.h"
#include "game/spatial/activity/ObjectActivityController.h"
#include "game/weapons/fire/CandleBig.h"

namespace fernwick {

void Candlestick::Describe(Schema<Candlestick>& schema) {
    schema.Field("socketColliders", &Candlestick::_socketColliders);
}

void Candlestick::Awake() {
    _socketJoints = GetComponentsInChildren<SocketBase>();
    // Every solid collider of the holder, the cups' own among them: a candle in a cup stands where its cup's collider
    // is, and would push against it.
    _myColliders = GetComponentsInChildren<Collider>();
    std::erase_if(_myColliders, [](const Ref<Collider>& collider) { return collider->IsTrigger(); });
    // The two lists are matched by position: the collider at index 1 belongs to the second socket
    // found. A mismatch is only logged, and a socket without a collider is passed over later.
    if (_socketColliders.size() != _socketJoints.size())
        Log::Error("{}: a candlestick has {} sockets but {} socket colliders", Owner().Path(), _socketJoints.size(),
                   _socketColliders.size());
    // The sockets' colliders start switched off, and each is on only while its socket holds
    // something.
    for (const Ref<Collider>& collider : _socketColliders) {
        if (collider) collider->SetEnabled(false);
    }
}

void Candlestick::OnEnable() {
    for (const Ref<SocketBase>& socket : _socketJoints) {
        ListenWhileEnabled(socket, &SocketBase::Attached, &Candlestick::OnAttached);
        ListenWhileEnabled(socket, &SocketBase::Unattached, &Candlestick::OnUnattached);
    }
}

void Candlestick::OnAttached(SocketBase& socket, Socketable& item, bool) {
    SetSocketCollider(socket, true);
    IgnoreCandle(item, true);
}

void Candlestick::OnUnattached(SocketBase& socket, Socketable& item) {
    SetSocketCollider(socket, false);
    IgnoreCandle(item, false);
}

void Candlestick::SetSocketCollider(const SocketBase& socket, bool enabled) const {
    // The const_cast serves only to make a Ref to compare with; the socket is not changed through
    // it.
    const auto found = std::ranges::find(_socketJoints, Ref<SocketBase>(const_cast<SocketBase*>(&socket)));
    const auto index = static_cast<size_t>(found - _socketJoints.begin());
    // The list may be shorter than the sockets or have empty entries, so the index is checked
    // against it too.
    if (found == _socketJoints.end() || index >= _socketColliders.size() || !_socketColliders[index]) return;
    _socketColliders[index]->SetEnabled(enabled);
}

// A candle in the holder moves with it: its own sleep and waking leave its body to the holder's.
void Candlestick::IgnoreCandle(const Socketable& item, bool ignore) const {
    const Ref<CandleBig> candle = item.GetComponentInParent<CandleBig>();
    // Anything but a big candle keeps its collisions with the holder, though its socket's collider
    // is still switched.
    if (!candle) return;
    if (const Ref<ObjectActivityController>& activity = candle->ObjectActivityController())
        activity->SetNeedToManipulatePhysicsBody(!ignore);
    // Collisions are ignored pair by pair: 4 colliders here and 2 on the candle take 8 calls. Both
    // lists are filled only in Awake, so detaching restores the same pairs.
    for (const Ref<Collider>& mine : _myColliders) {
        for (const Ref<Collider>& its : candle->MyColliders()) {
            if (mine && its) mine->IgnoreCollision(*its, ignore);
        }
    }
}

}  // namespace fernwick
