#pragma once

#include "game/guests/messes/ActorStartVomitState.h"
#include "play/support/MessGuestTest.h"

namespace fernwick::test {

/// A punk in the hall who stands half a second and then throws up, over and over; the player waits where it is put.
class VomitingGuestTest : public MessGuestTest {
protected:
    explicit VomitingGuestTest(Vec3 playerAt) : MessGuestTest(playerAt, {3, 0, -1.5f}, "StartVomit", "vomit") {
        vomit = messState->GetComponent<ActorStartVomitState>();
    }

    bool Vomits() const { return IsIn(ActorStates::StartVomit); }

    Ref<ActorStartVomitState> vomit;
};

}  // namespace fernwick::test
