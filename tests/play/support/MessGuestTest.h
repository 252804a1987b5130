#pragma once

#include "engine/ui/Image.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/messes/dirt/Dirt.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {

/// A punk who stands half a second and then makes the mess of `state`, over and over, with the state's own marker
/// beside it, and who keeps to the hall as the club's guests do; and the player, who waits where it is put and mops
/// what is made.
class MessGuestTest : public PlayTest {
protected:
    MessGuestTest(Vec3 playerAt, Vec3 guestAt, std::string_view state, std::string_view prefab) {
        player.PlaceAt(playerAt);
        player.Wait(0.6f);
        guest = Spawn(fmt::format(R"({{"prefab": "prefabs/actors/guests#punk", "position": [{}, {}, {}],
            "components": {{"ActorKorral": {{"activityStates": ["IdleStanding", "{}"], "moveableAreas": ["Hall"]}}}},
            "children": {{"Activities": {{"children": {{
                "Stand": {{"components": {{"IdleStandingState": {{"idleDurationLimits": [0.5, 0.5]}}}}}},
                "Mess": {{"prefab": "prefabs/guests/messes#{}"}}}}}}}}}})",
                                  guestAt.x, guestAt.y, guestAt.z, state, prefab))
                    .GetComponent<Actor>();
        messState = guest->Owner().Find("Activities/Mess");
    }

    bool IsIn(ActorStates state) const { return guest->GetModule<StateMachineModule>()->IsState(state); }
    float Fill() const { return messState->Find("**/Ring")->GetComponent<engine::Image>()->FillAmount(); }
    bool MarkerShows() const { return messState->Find("Marker")->IsActive(); }

    /// Steps up to the stain with the mop and wipes it row by row until it is clean.
    void Clean(Dirt& stain) {
        const Vec3 center = stain.Owner().Position();
        player.PlaceAt(center + Vec3(0, 0, -1.05f));
        player.LookAt(center);
        player.Hold(Verb::Use);
        player.Wait(0.4f);
        for (int pass = 0; pass < 4 && !stain.IsCleared(); ++pass) {
            player.SweepLookOver(center);
        }
        player.Release(Verb::Use);
    }

    Ref<Actor> guest;
    Ref<SceneObject> messState;
};

}  // namespace fernwick::test
