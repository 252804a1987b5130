#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scenes.h"
#include "game/actors/body/carry/ActorCarryService.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/messes/cockroaches/Cockroach.h"
#include "game/messes/dishwasher/Dishwasher.h"
#include "game/messes/gloves/HandGlove.h"
#include "game/messes/posters/Poster.h"
#include "game/messes/scraper/ScrapperCleanablesContainer.h"
#include "game/messes/toilets/Toilet.h"
#include "game/messes/trash/TrashCan.h"
#include "game/player/finder/ItemFinderService.h"
#include "game/quests/tasks/DeliverPickupToZoneTask.h"
#include "game/quests/tasks/KillCockroachTask.h"
#include "play/support/Guests.h"
#include "play/support/Player.h"

// The barman's jobs' steps, which his own tests and the shift's share.
namespace fernwick::test {

/// On the hall side of the bar, before the glass rack.
constexpr Vec3 AtTheBar{6.0f, 0, -0.8f};

inline bool IsKnockedOut(const Actor& guest) {
    return guest.GetModule<StateMachineModule>()->IsState(ActorStates::Knockout);
}
/// Whether a bottle's width swept from `from` to `mouth` meets no guest before this one.
inline bool InPlainView(const Actor& guest, Vec3 from, Vec3 mouth) {
    constexpr float Bottle = 0.05f;
    const Vec3 way = mouth - from;
    const std::optional<RaycastHit> hit = Physics::SphereCast({from, Normalized(way)}, Bottle, Length(way),
                                                              {LayerMask::Of({"ActorBodies"}), Triggers::Ignore});
    const Ref<Actor> struck = hit ? hit->collider->Owner().GetComponentInParent<Actor>() : nullptr;
    return !struck || struck.Get() == &guest;
}
/// Whether no guest but this one stands within a swing of the hand's bottle.
inline bool RoomToSwing(const Actor& guest, Vec3 bottle) {
    constexpr float Swing = 0.45f;
    std::array<Ref<Collider>, 16> near;
    const int count = Physics::OverlapSphere(bottle, Swing, near, {LayerMask::Of({"ActorBodies"}), Triggers::Ignore});
    return std::all_of(near.begin(), near.begin() + count, [&](const Ref<Collider>& each) {
        const Ref<Actor> whose = each ? each->Owner().GetComponentInParent<Actor>() : nullptr;
        return !whose || whose.Get() == &guest;
    });
}
/// The side, the guest's front first and then round it by eighths, from which the line from the eyes to its mouth
/// meets no other guest: on a crowded floor a bottle thrown past a neighbour's head knocks the neighbour out.
inline Vec3 ClearSide(const Actor& guest, Vec3 mouth, Vec3 front) {
    for (int eighth = 0; eighth < 8; ++eighth) {
        const float turn = float(eighth) * 45 * DegToRad;
        const Vec3 side{front.x * std::cos(turn) - front.z * std::sin(turn), 0,
                        front.x * std::sin(turn) + front.z * std::cos(turn)};
        if (InPlainView(guest, Flat(mouth) + side * 1.5f + Vec3(0, 1.6f, 0), mouth)) return side;
    }
    return front;
}
/// Those who dance within a step of the throw's way, from the player to the guest and on past it where it falls,
/// are put a step further off, as dancers make way, so that the bottle and the body it knocks over meet nobody
/// else: on a crowded floor one at the player's shoulder or the guest's back went down with it.
inline void MakeRoom(const Actor& guest, Vec3 stand) {
    constexpr float Reach = 0.9f;
    constexpr float Off = 1.2f;
    const Vec3 from = Flat(stand);
    const Vec3 along = Flat(Feet(guest)) - from;
    const float length = Length(along) + 0.8f;
    const Vec3 way = Normalized(along);
    for (const Ref<Actor>& other : FindComponents<Actor>()) {
        const Ref<StateMachineModule> machine = other->TryGetModule<StateMachineModule>();
        if (other.Get() == &guest || !machine || machine->IsState(ActorStates::Knockout)) continue;
        const Vec3 feet = Flat(Feet(*other));
        const float ahead = Clamp(Dot(feet - from, way), 0.0f, length);
        const Vec3 nearest = from + way * ahead;
        const Vec3 aside = feet - nearest;
        if (Length(aside) >= Reach) continue;
        const Vec3 out = Length(aside) > 1e-3f ? Normalized(aside) : Vec3(way.z, 0, -way.x);
        static_cast<void>(PutAt(*other, WithY(nearest + out * Off, Feet(*other).y), other->Owner().Rotation()));
    }
}

/// A beer from the floor at the player's feet, thrown at the guest's face from a pace and a half in front of it;
/// another, as a player would, should a dancer have turned away meanwhile. Aimed well under the mouth, it comes in
/// at the chin, but a dancer who leans back with her chest thrust out takes it on the chest, where a bottle breaks
/// without knocking anybody down; so every other throw goes a hand higher and comes in at her mouth. The throws stop
/// early once `enough` holds, as when a job that wants guests knocked out is done by another who went down.
inline void KnockOut(Player& player, Actor& guest, const std::function<bool()>& enough = {}) {
    const auto done = [&] { return IsKnockedOut(guest) || (enough && enough()); };
    for (int throws = 0; throws < 8 && !done(); ++throws) {
        const auto mouth = [&] { return guest.Owner().Find("**/Teeth")->Position(); };
        const Vec3 facing = guest.Owner().Forward();
        const Vec3 away = ClearSide(guest, mouth(), Normalized(Vec3(facing.x, 0, facing.z)));
        const Vec3 stand = Flat(mouth()) + away * 1.5f;
        SceneObject& beer = Instantiate(Prefab::FromData(
            Data::Parse(fmt::format(R"({{"prefab": "prefabs/props/bottles#beer", "position": [{}, 0.05, {}]}})",
                                    stand.x - 0.5f * away.x, stand.z - 0.5f * away.z),
                        "test")));
        player.PlaceAt(stand + away * 0.2f);
        player.LookAt(beer);
        player.Wait(0.3f);
        player.Press(Verb::Grab);
        player.Wait(0.5f);
        // Should the grab have missed the bottle, the next throw brings another.
        if (Scenes::Services().Resolve<HandsGrabber>()->GrabbedPickup() != beer.GetComponent<Pickup>()) continue;
        player.PlaceAt(stand);
        MakeRoom(guest, stand);
        const float below = throws % 2 == 0 ? 0.28f : 0.14f;
        const auto aim = [&] { return mouth() - Vec3(0, below, 0); };
        player.LookAt(aim());
        player.Wait(0.4f);
        player.LookAt(aim());
        // A dancer who has stepped in since the side was chosen would take the bottle on her own head, whether
        // in the crosshair's way (on evening 70 one came up to the player's face as he took the beer up) or in
        // that of the hand as it swings (on evening 3 one danced at the player's shoulder): the throw waits for
        // her to dance out of the way again.
        static_cast<void>(player.WaitUntil(
            [&] {
                player.LookAt(aim());
                return InPlainView(guest, player.EyePosition(), aim()) && InPlainView(guest, beer.Position(), aim()) &&
                       RoomToSwing(guest, beer.Position());
            },
            5));
        static_cast<void>(player.ThrowAt(aim));
        static_cast<void>(player.WaitUntil(done, 2));
    }
    ASSERT_TRUE(done()) << guest.Owner().Name() << " knocked out";
}

/// Whether the crosshair, on the thing, finds it first.
inline bool Sees(Player& player, const SceneObject& thing) {
    player.LookAt(thing);
    player.Wait(0.2f);
    const Ref<SceneObject> seen = Scenes::Services().Resolve<ItemFinderService>()->LookAtObject();
    return seen && (seen.Get() == &thing || seen->IsChildOf(thing));
}

/// Walks up to a thing that can be taken and takes it with the grab button.
inline void TakeUp(Player& player, SceneObject& thing) {
    ASSERT_TRUE(player.WalkNear(thing.Position(), 1.1f)) << thing.Path();
    // One knocked to the floor may lie behind a chair's back from there: a step round it, side by side, then,
    // looking for it again after each step, the last one too.
    for (int side = 0; !Sees(player, thing); ++side) {
        ASSERT_LT(side, 8) << thing.Path() << " is in sight from none of the sides round it";
        const float heading = 45.0f * float(side) * DegToRad;
        static_cast<void>(
            player.WalkNear(Flat(thing.Position()) + 0.8f * Vec3(std::sin(heading), 0, std::cos(heading)), 0.2f));
    }
    player.Press(Verb::Grab);
    player.Wait(0.4f);
    ASSERT_EQ(Scenes::Services().Resolve<HandsGrabber>()->GrabbedPickup(), thing.GetComponent<Pickup>())
        << thing.Path();
}

/// Of the hall's glasses, the three that the job marks nearest the bar, and the nearest that it does not.
inline std::vector<Ref<SceneObject>> GlassesToBringBack(const DeliverPickupToZoneTask& task) {
    const auto isMarked = [&](const Pickup& glass) {
        return std::ranges::any_of(task.ActivePickups(), [&](const Ref<Pickup>& each) { return each == &glass; });
    };
    std::vector<Ref<Pickup>> hall;
    for (const Ref<Pickup>& glass : FindComponents<Pickup>()) {
        const Vec3 at = glass->Owner().Position();
        if (glass->PickupType() == PickupTypes::Named("Glass") && !glass->IsPoolInstantiated() &&
            glass->Owner().IsActive() && at.x < 6.5f && at.x > -7 && at.z < 4 && at.z > -7)
            hall.push_back(glass);
    }
    std::ranges::sort(hall, {}, [](const Ref<Pickup>& glass) { return Distance(glass->Owner().Position(), AtTheBar); });
    std::vector<Ref<SceneObject>> glasses;
    for (const Ref<Pickup>& glass : hall) {
        if (isMarked(*glass) && glasses.size() < 3) glasses.emplace_back(glass->Owner());
    }
    for (const Ref<Pickup>& glass : hall) {
        if (!isMarked(*glass)) {
            glasses.emplace_back(glass->Owner());
            break;
        }
    }
    return glasses;
}

/// Fetches a glass from where it stands and seats it in the rack on the counter.
inline void BringBack(Player& player, SceneObject& glass) {
    // Away from the counter first, the way the player came up to it: the guests who stand at the bar may leave
    // a nook between them and the stools there, which a way straight to a glass across the hall runs into.
    if (FlatDistance(player.Position(), AtTheBar) < 1) {
        ASSERT_TRUE(player.WalkNear({5.1f, 0, -0.8f}, 0.4f));
    }
    ASSERT_NO_FATAL_FAILURE(TakeUp(player, glass));
    // Round the high tables and the stools, and up to the counter, round whoever stands at it (a fight at the
    // bar, on some evenings).
    ASSERT_TRUE(player.WalkNear({5.1f, 0, -0.8f}, 0.4f));
    ASSERT_TRUE(player.WalkNear(AtTheBar, 0.3f)) << player.Position().x << " " << player.Position().z;
    player.LookAt("Coasters/GlassRack");
    player.Wait(0.1f);
    player.Press(Verb::Grab);
    player.Wait(1);
    ASSERT_FALSE(Scenes::Services().Resolve<HandsGrabber>()->IsGrabbed()) << glass.Path();
}

/// Takes a knocked-out guest up by the hips, from within reach of them.
inline void TakeUpByTheHips(Player& player, const Actor& guest) {
    const SceneObject& hips = *guest.Owner().Find("Ragdoll/**/HipsBody");
    ASSERT_TRUE(player.WalkNear(Flat(hips.Position()), 1.1f));
    player.LookAt(hips);
    player.Wait(0.1f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(Scenes::Services().Resolve<ActorCarryService>()->IsCarrying());
}

/// Takes a glove from the kitchen's counter with the grab button, which puts it on.
inline void PutOn(Player& player, const HandGlove& glove) {
    const Vec3 at = glove.Owner().Find("Colliders")->GetComponent<Collider>()->WorldBounds().center;
    player.PlaceAt({at.x - 0.9f, 0, at.z}, 90);
    player.LookAt(at);
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    player.Wait(0.3f);
}

/// From before the bowl, scrubs round and round its stain with the brush that Use brings, until it is clean or ten
/// seconds have passed: whether it is clean.
inline bool ScrubTheBowl(Player& player, const Toilet& toilet) {
    player.PlaceAt(toilet.Owner().Position() + Vec3(0, 0, 1.05f));
    const auto stain = [&] { return toilet.Owner().Find("Stain/Decal")->Position(); };
    player.LookAt(stain());
    player.Wait(0.3f);
    player.Hold(Verb::Use);
    const bool clean = player.WaitUntil(
        [&, step = 0]() mutable {
            const float angle = float(step++) * 0.9f;
            player.LookAt(stain() + Vec3(std::cos(angle) * 0.06f, 0, std::sin(angle) * 0.04f));
            return toilet.IsCleaned();
        },
        10);
    player.Release(Verb::Use);
    return clean;
}

/// Lifts the lid of the bin by the janitor's door with its pedal, tapped from where nothing else lies on the way to
/// it: on some evenings a stain's marker floats before it.
inline void OpenTheBin(Player& player, const TrashCan& bin) {
    const SceneObject& pedal = *bin.Owner().Find("Button");
    for (const float aside : {0.0f, 0.35f, -0.35f}) {
        player.PlaceAt(bin.Owner().Position() + Vec3(aside, 0, 0.9f), 180);
        player.LookAt(pedal);
        player.Wait(0.2f);
        const Vec3 eye = player.EyePosition();
        const std::optional<RaycastHit> first =
            Physics::Raycast({eye, Normalized(pedal.Position() - eye)}, 3, {LayerMask::Everything, Triggers::Hit});
        if (first && &first->collider->Owner() == &pedal) break;
    }
    player.Tap(pedal);
    player.Wait(0.6f);
}

/// Three cups dropped before the open bin, each taken up and tossed in from a step away, as guests let them fall
/// there; the task counts each.
inline void TossThreeCupsIn(Player& player, const TrashCan& bin, const QuestTask& task) {
    const Vec3 front = bin.Owner().Position() + Vec3(0, 0, 1.2f);
    for (int piece = 0; piece < 3; ++piece) {
        const Ref<PickupPoolingItem> cup =
            Scenes::Services().Resolve<PickupPooling>()->TryGet(PickupTypes::Named("DroppedCup"));
        cup->Owner().SetPosition(front + Vec3(0.3f, 0.05f, -0.5f));
        player.PlaceAt(front + Vec3(0.3f, 0, 0.2f), 180);
        player.LookAt(cup->Owner());
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        ASSERT_TRUE(player.WaitUntil([&] { return cup->GetPickup()->CheckIsGrabbed(); }, 1.5f)) << piece;
        player.PlaceAt(front, 180);
        player.LookAt(bin.Owner().Position() + Vec3(0, 0.3f, 0));
        player.Wait(0.3f);
        player.Press(Verb::Throw);
        player.Wait(1.5f);
        EXPECT_EQ(task.SubTaskCompletedCount(), std::min(piece + 1, 3)) << piece;
    }
}

/// Walks up to the poster and tears it down by its middle.
inline void TearOffTheWall(Player& player, const Poster& poster) {
    ASSERT_TRUE(player.WalkNear(Flat(poster.Owner().Position() + poster.Owner().Forward() * 0.9f), 0.4f));
    player.LookAt(poster.Owner().Position());
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return poster.IsGrabbed(); }, 1.5f));
}

/// Catches the cockroaches that the job marks one by one, the nearest first, and squeezes each in the hand.
inline void KillThreeMarkedCockroaches(Player& player, const KillCockroachTask& task) {
    for (int kill = 0; kill < 3; ++kill) {
        ASSERT_FALSE(task.HintedCockroaches().empty()) << kill;
        const Ref<Cockroach> cockroach = task.HintedCockroaches().front();
        bool caught = false;
        for (int attempt = 0; attempt < 4 && !caught; ++attempt) {
            ASSERT_TRUE(player.WalkNear(Flat(cockroach->Owner().Position()), 0.5f)) << kill;
            player.LookAt(cockroach->Owner());
            player.Press(Verb::Grab);
            caught = player.WaitUntil([&] { return cockroach->GetPickup()->IsInHand(); }, 1);
        }
        ASSERT_TRUE(caught) << kill;
        // Up at the ceiling, away from whatever Use would go to instead.
        player.LookAt(player.Position() + Vec3(0, 3, 0.6f));
        player.Wait(0.3f);
        player.Hold(Verb::Use);
        ASSERT_TRUE(player.WaitUntil([&] { return cockroach->IsKilled(); }, 1.5f)) << kill;
        player.Release(Verb::Use);
        EXPECT_EQ(task.SubTaskCompletedCount(), kill + 1);
    }
}

/// With the hand vacuum from the shop, from before the crumbs that the job scatters on the counter, Use held: the
/// caller lets it go once they are in.
inline void VacuumTheCounter(Player& player) {
    player.TakeFromShop("HandVacuum");
    const Vec3 counter = Player::Find("Quests/Bar/Crumbs").Position();
    player.PlaceAt({counter.x - 0.8f, 0, counter.z}, 90);
    player.LookAt(counter);
    player.Wait(0.2f);
    player.Hold(Verb::Use);
}

/// From a step before the patch, or so far to its side, a stroke of the scraper that Use brings.
inline void ScrapeOff(Player& player, const ScrapperCleanablesContainer& gum, float aside = 0) {
    const Vec3 at = gum.Owner().Position();
    const Vec3 out = gum.Owner().Up();
    player.PlaceAt({at.x + out.x * 1.2f - out.z * aside, 0, at.z + out.z * 1.2f + out.x * aside});
    player.LookAt(at);
    player.Wait(0.3f);
    player.Hold(Verb::Use);
    player.Wait(0.4f);
    player.Release(Verb::Use);
}

/// Takes the barman's own plate from his counter.
inline void TakeHisPlate(Player& player, SceneObject& plate) {
    player.PlaceAt({plate.Position().x - 0.8f, 0, plate.Position().z}, 90);
    player.LookAt(plate);
    player.Wait(0.2f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return plate.GetComponent<Pickup>()->CheckIsGrabbed(); }, 1));
}

/// Before the dishwasher, aimed to throw what the hand holds into its basket.
inline void AimIntoTheDishwasher(Player& player) {
    const Dishwasher& dishwasher = *Scenes::Services().Resolve<Dishwasher>();
    const SceneObject& basket = dishwasher.GetDishWasherContainer()->Owner();
    player.PlaceAt(dishwasher.Owner().TransformPoint({0, 0, 1.3f}) * Vec3(1, 0, 1), 90);
    // At the basket's floor: so short a throw flies above the crosshair's line, and aimed higher the plate's rim
    // passes the lifted door's edge, over the basket's mouth, by a few centimetres, and on some evenings strikes it.
    player.LookAt(basket.Position() + Vec3(0, -0.4f, 0));
    player.Wait(0.3f);
}

}  // namespace fernwick::test
