#pragma once

#include "../ActorBodyTest.h"

namespace fernwick {

/// The club's services that a whole guest of `prefabs/actors/guests` needs, without the club.
class GuestTest : public ActorBodyTest {
protected:
    /// With these settings of the pickup pool, and these objects, which its items need, made before it.
    explicit GuestTest(std::string_view pickupPooling = "{}", std::string_view beforePool = "") : ActorBodyTest(true) {
        if (!beforePool.empty()) Spawn(beforePool);
        Spawn(fmt::format(R"({{"name": "Pickups", "components": {{"PickupPoolingInstaller": {{"pooling": "."}},
            "PickupPooling": {}}}}})",
                          pickupPooling));
        // Whatever guests may look at, and the voices that they speak with.
        Spawn(R"({"name": "Face", "prefab": "scenes/main/face"})");
        Spawn(R"({"name": "Voices", "prefab": "scenes/main/voices"})");
    }

    /// One of the guests, standing at the origin.
    static Actor& NewGuestOf(std::string_view who, std::string_view overrides = "") {
        return *Spawn(fmt::format(R"({{"prefab": "prefabs/actors/guests#{}"{}{}}})", who, overrides.empty() ? "" : ", ",
                                  overrides))
                    .GetComponent<Actor>();
    }
};

}  // namespace fernwick
