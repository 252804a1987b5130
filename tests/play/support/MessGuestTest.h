#pragma once

#include "engine/ui/Image.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/messes/dirt/Dirt.h"
#include "game/messes/dirt/DirtsLogic.h"
#include "play/support/PlayTest.h"
#include "play/support/Stains.h"

namespace fernwick::test {

/// A punk who stands half a second and then makes the mess of `state`, over and over, with the state's own marker
/// beside it, and who keeps to the hall as the club's guests do; and the player, who waits where it is put and mops
/// what is made.
class MessGuestTest : public PlayTest {
protected:
    /// `lead` is a further activity's prefab, for a state that leads into the mess's state by itself.
    MessGuestTest(Vec3 playerAt, Vec3 guestAt, std::string_view state, std::string_view prefab,
                  Tutorial tutorial = Tutorial::Done, std::string_view lead = "")
        : PlayTest(InputMode::Touch, Crowd::Away, tutorial) {
        player.PlaceAt(playerAt);
        player.Wait(0.6f);
        guest = Spawn(fmt::format(R"({{"prefab": "prefabs/actors/guests#punk", "position": [{}, {}, {}],
            "components": {{"ActorKorral": {{"activityStates": ["IdleStanding", "{}"], "moveableAreas": ["Hall"]}}}},
            "children": {{"Activities": {{"children": {{
                "Stand": {{"components": {{"IdleStandingState": {{"idleDurationLimits": [0.5, 0.5]}}}}}},
                "Mess": {{"prefab": "prefabs/guests/messes#{}"}}{}}}}}}}}})",
                                  guestAt.x, guestAt.y, guestAt.z, state, prefab,
                                  lead.empty() ? "" : fmt::format(R"(, "Lead": {{"prefab": "{}"}})", lead)))
                    .GetComponent<Actor>();
        messState = guest->Owner().Find("Activities/Mess");
    }

    bool IsIn(ActorStates state) const { return guest->GetModule<StateMachineModule>()->IsState(state); }
    float Fill() const { return messState->Find("**/Ring")->GetComponent<engine::Image>()->FillAmount(); }
    bool MarkerShows() const { return messState->Find("Marker")->IsActive(); }

    Ref<Actor> guest;
    Ref<SceneObject> messState;
};

}  // namespace fernwick::test
