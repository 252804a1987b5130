#pragma once

#include <optional>
#include <vector>

#include "engine/scene/Scenes.h"
#include "game/actors/framework/Actor.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/guests/eating/FoodCrumbModule.h"
#include "game/painting/vacuum/VacuumableObject.h"
#include "play/support/Player.h"

// The crumbs that eaters drop on their tables, and how a player vacuums them up.
namespace fernwick::test {

/// The crumbs that lie about, unswallowed; only those within `reach` of `near`, when given.
inline std::vector<Ref<VacuumableObject>> CrumbsLying(std::optional<Vec3> near = {}, float reach = 1.2f) {
    std::vector<Ref<VacuumableObject>> lying;
    for (const Ref<PickupPoolingItem>& crumb :
         Scenes::Services().Resolve<PickupPooling>()->GetBusyItems(PickupTypes::Named("Crumb"))) {
        const Ref<VacuumableObject> piece = crumb->GetComponent<VacuumableObject>();
        if (!crumb->Owner().IsActive() || piece->IsPenetraited()) continue;
        if (near && Length(Flat(crumb->Owner().Position() - *near)) > reach) continue;
        lying.push_back(piece);
    }
    return lying;
}

/// With the hand vacuum from the shop, since a crumb is small to point at past the guest who eats, the crumbs on the
/// table before the eater.
inline void VacuumUpBefore(Player& player, const Actor& eater) {
    SCOPED_TRACE("vacuuming");
    if (Player::HeldType() != "HandVacuum") player.TakeFromShop("HandVacuum");
    const Vec3 table = eater.GetModule<FoodCrumbModule>()->GetTargetPosition();
    const Vec3 out = Flat(eater.MoveableTransform().Forward());
    player.PlaceAt(Flat(table) + out * 0.9f);
    ASSERT_FALSE(CrumbsLying(table).empty());
    player.LookAt(CrumbsLying(table).front()->Owner().Position());
    player.Wait(0.2f);
    player.Hold(Verb::Use);
    player.Wait(0.6f);
    for (int frame = 0; frame < 160 && !CrumbsLying(table).empty(); ++frame) {
        // Round the table to wherever the next one lies.
        const Vec3 crumb = CrumbsLying(table).front()->Owner().Position();
        if (frame % 20 == 19) player.PlaceAt(Flat(crumb) + out * 0.8f);
        player.LookAt(crumb);
        player.Wait(0.05f);
    }
    // A crumb pulled up out of the vacuum's reach before it is in flies on past the player, and may land on the
    // floor a step or two off (on evening 35 one lay 1.3 m from the table's middle): he goes after it.
    for (int stray = 0; stray < 4; ++stray) {
        const std::vector<Ref<VacuumableObject>> off = CrumbsLying(table, 3);
        if (off.empty()) break;
        const Ref<VacuumableObject> crumb = off.front();
        static_cast<void>(player.WalkNear(crumb->Owner().Position(), 0.8f));
        for (int frame = 0; frame < 40 && crumb->Owner().IsActive() && !crumb->IsPenetraited(); ++frame) {
            player.LookAt(crumb->Owner().Position());
            player.Wait(0.05f);
        }
    }
    player.Release(Verb::Use);
    player.Wait(0.3f);
}

}  // namespace fernwick::test
