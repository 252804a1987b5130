#pragma once

#include "engine/scene/Scenes.h"
#include "game/grab/hand/HandsGrabber.h"
#include "support/EngineTest.h"
#include "support/Near.h"

namespace fernwick::test {

using namespace engine::test;

/// A floor at height 0, a camera at the origin, a hand at `HandPosition`, and a pool of two bottles.
class GrabTest : public EngineTest {
protected:
    static constexpr Vec3 HandPosition{0, 1, 0};

    GrabTest();

    template <class T>
    static T& Get() {
        return *Scenes::Services().Resolve<T>();
    }
    static HandsGrabber& Hand() { return Get<HandsGrabber>(); }

    /// A 20 cm box of 1 kg that fits "Head" sockets. `components` is merged over its own.
    static Pickup& Item(Vec3 position, std::string_view components = "");
    /// The first component of this type on a new object.
    template <class T>
    static T& Make(std::string_view description) {
        return *Spawn(description).GetComponentInChildren<T>();
    }
};

}  // namespace fernwick::test
