#pragma once

#include "game/core/Game.h"

namespace fernwick {

class AdWorldButton;
class HandsGrabber;
class MobileCustomAnalytics;
class Pickup;
class SocketBase;

/// A stand of things held fast until the player watches an advertisement at its button; then the first of them goes
/// into the hand and the rest are free to take. Nothing is saved: the next visit finds the stand locked again.
class AdPickup final : public Component {
public:
    static void Describe(Schema<AdPickup>& schema);

    void OnAdWatched();

    /// Holds a stand's things fast, and lets its button outline them.
    static void Lock(std::span<const Ref<Pickup>> pickups, std::span<const Ref<SocketBase>> sockets,
                     AdWorldButton& adButton);

private:
    void Inject(Container& services) override;
    void Start() override;
    void OnEnable() override;

    Ref<AdWorldButton> _adButton;
    std::vector<Ref<Pickup>> _pickups;  ///< The first is the one handed over.
    std::vector<Ref<SocketBase>> _sockets;

    Ref<HandsGrabber> _handsGrabber;
    Ref<MobileCustomAnalytics> _analytics;
};

}  // namespace fernwick
