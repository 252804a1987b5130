#pragma once

#include "game/core/Game.h"

namespace engine {
class Collider;
}

namespace fernwick {

class SocketBase;
class Socketable;

/// A holder for big candles. Each of its sockets has a collider of its own that is solid only while a candle stands
/// in it, and the candles in it pass through the holder rather than jostle it.
class Candlestick final : public Component {
public:
    static void Describe(Schema<Candlestick>& schema);

private:
    void Awake() override;
    void OnEnable() override;
    void OnAttached(SocketBase& socket, Socketable& item, bool forced);
    void OnUnattached(SocketBase& socket, Socketable& item);
    void SetSocketCollider(const SocketBase& socket, bool enabled) const;
    void IgnoreCandle(const Socketable& item, bool ignore) const;

    std::vector<Ref<Collider>> _socketColliders;  ///< One for each socket, in the sockets' order.
    std::vector<Ref<Collider>> _myColliders;
    std::vector<Ref<SocketBase>> _socketJoints;
};

}  // namespace fernwick
