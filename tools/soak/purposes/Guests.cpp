#include "soak/purposes/Guests.h"

#include "engine/navigation/Navigation.h"
#include "engine/physics/Physics.h"
#include "game/actors/body/hits/HitTrackingModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/grab/pickups/Pickup.h"
#include "game/player/damage/HitParam.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/props/breakables/Breakable.h"
#include "game/weapons/chairs/Chair.h"
#include "soak/Walking.h"

namespace fernwick::soak {
namespace {

bool IsHolding() { return OfTheClub<IHeldItemProvider>().IsHoldingAnything(); }

/// Whether a walk over the walkable ground ends where the player sees the actor's head: not one standing off it beyond
/// a wall, as by the hall's west booth, whose nearest walkable ground is in the restroom behind it.
bool WithinSight(const test::Player& player, const Actor& actor) {
    constexpr float Off = 2.0f;
    const NavPath way = Navigation::FindPath(player.Position(), test::Feet(actor));
    if (way.Failed() || way.points.empty() || FlatDistance(way.points.back(), test::Feet(actor)) > Off) return false;
    const Vec3 eyes = way.points.back() + Vec3(0, player.EyePosition().y - player.Position().y, 0);
    const QueryFilter sight(LayerMask::Of({"Default", "Doors"}), Triggers::Ignore);
    const std::optional<RaycastHit> hidden = Physics::Linecast(eyes, HeadOf(actor).Position(), sight);
    return !hidden || hidden->collider->Owner().IsChildOf(actor.Owner());
}

}  // namespace

Ref<Actor> PickOpponent(Bot& bot) {
    std::vector<Ref<Actor>> standing;
    for (const Ref<Actor>& actor : FindComponents<Actor>()) {
        if (actor->Owner().IsActive() && actor->TryGetModule<HitTrackingModule>() &&
            actor->TryGetModule<StateMachineModule>() && !IsKnockedOut(*actor))
            standing.push_back(actor);
    }
    std::erase_if(standing, [&](const Ref<Actor>& actor) { return !WithinSight(bot.Player(), *actor); });
    if (standing.empty()) return nullptr;
    const Vec3 player = bot.Player().Position();
    return bot.NearestOfAFew(standing,
                             [&](const Ref<Actor>& actor) { return FlatDistance(test::Feet(*actor), player); });
}

SceneObject& HeadOf(const Actor& actor) {
    const Ref<SceneObject> head = actor.Owner().Find("Body/**/Head");
    return head ? *head : actor.MoveableTransform();
}

bool IsKnockedOut(const Actor& actor) {
    const Ref<StateMachineModule> machine = actor.TryGetModule<StateMachineModule>();
    return machine && machine->IsState(ActorStates::Knockout);
}

Blows::Blows(Actor& actor) {
    // A bottle's blow reads as the bottle's, not the player's: every blow counts, while the player fights this one.
    actor.TryGetModule<HitTrackingModule>()->OnHitFeedback.Add(this, [this](const HitParam&) { ++_count; });
}

Ref<Breakable> TakeBottle(Bot& bot) {
    if (IsHolding()) bot.EmptyHand();
    std::vector<Ref<Breakable>> bottles;
    for (const Ref<Breakable>& bottle : FindComponents<Breakable>()) {
        const Ref<Pickup> pickup = bottle->GetComponent<Pickup>();
        // A chair breaks too, but it is swung rather than thrown, and flies no higher than the hand.
        if (bottle->Owner().IsActive() && !bottle->IsBreaked() && pickup && !pickup->IsHeldByActor() &&
            !bottle->GetComponent<Chair>())
            bottles.push_back(bottle);
    }
    if (bottles.empty()) return nullptr;
    // One of the few nearest that a walk reaches, as a player takes one within sight rather than one across the club
    // or behind the bar: a walk that cannot end by it is given up only after a long try.
    constexpr float Reach = 0.9f;
    constexpr size_t Looked = 8;
    constexpr size_t Among = 3;
    const Vec3 player = bot.Player().Position();
    std::ranges::sort(bottles, {},
                      [&](const Ref<Breakable>& one) { return FlatDistance(one->Owner().Position(), player); });
    std::vector<Ref<Breakable>> near;
    for (size_t i = 0; i < bottles.size() && i < Looked && near.size() < Among; ++i) {
        const Vec3 at = bottles[i]->Owner().Position();
        const NavPath way = Navigation::FindPath(player, at);
        if (!way.Failed() && FlatDistance(way.points.back(), at) <= Reach) near.push_back(bottles[i]);
    }
    if (near.empty()) return nullptr;
    const Ref<Breakable> bottle = bot.Random().Pick(near);
    if (!WalkNear(bot, bottle->Owner().Position(), Reach) || !bottle) return nullptr;
    bot.Player().LookAt(bottle->Owner());
    bot.Player().Wait(0.2f);
    bot.Player().Press(test::Verb::Grab);
    bot.Player().Wait(0.4f);
    return IsHolding() ? bottle : nullptr;
}

bool ThrowAtHead(Bot& bot, const Actor& actor) {
    constexpr float ThrowingDistance = 1.6f;
    if (!WalkNear(bot, test::Feet(actor), ThrowingDistance)) return false;
    // The evening may end, and the club with the guest in it be unloaded, while the bot waits to throw.
    const Ref<SceneObject> guest(&actor.Owner());
    const Ref<SceneObject> head(&HeadOf(actor));
    Vec3 last = head->Position() + Vec3(0, 0.04f, 0);
    const auto aim = [&] { return head ? last = head->Position() + Vec3(0, 0.04f, 0) : last; };
    test::Player& player = bot.Player();
    player.LookAt(aim());
    player.Wait(0.2f);
    if (!head) return false;
    player.Press(test::Verb::Throw);
    if (!player.TrackUntil(aim, [] { return !IsHolding(); })) return false;
    const Ref<SceneObject> aimed = test::Player::Aimed();
    return aimed && guest && aimed->IsChildOf(*guest);
}

}  // namespace fernwick::soak
