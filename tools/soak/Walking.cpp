#include "soak/Walking.h"

#include "engine/navigation/AvoidanceAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scenes.h"
#include "game/core/records/RecordService.h"
#include "game/player/finder/ItemFinderService.h"
#include "game/player/finder/MobileInteractableFinderConfig.h"
#include "game/player/zones/ZoneInteractionBase.h"
#include "game/spatial/distance/DistanceCheckArea.h"
#include "soak/Bot.h"
#include "soak/Dialogs.h"

namespace fernwick::soak {
namespace {

using test::Verb;

/// The middle of the thing's first solid collider, or its place.
Vec3 MiddleOf(const SceneObject& thing) {
    for (const Ref<Collider>& collider : thing.GetComponentsInChildren<Collider>()) {
        if (!collider->IsTrigger()) return collider->WorldBounds().center;
    }
    return thing.Position();
}

/// Its middle, its own origin, and points from low to high on all its solid colliders: where a player aims at
/// whatever of it shows.
std::vector<Vec3> AimsAt(const SceneObject& thing) {
    const Vec3 middle = MiddleOf(thing);
    std::optional<Bounds> whole;
    for (const Ref<Collider>& collider : thing.GetComponentsInChildren<Collider>()) {
        if (collider->IsTrigger()) continue;
        if (whole) {
            whole->Encapsulate(collider->WorldBounds());
        } else {
            whole = collider->WorldBounds();
        }
    }
    std::vector<Vec3> aims{middle, thing.Position()};
    if (!whole) return aims;
    for (const float share : {-0.8f, -0.4f, 0.4f, 0.8f})
        aims.push_back(whole->center + Vec3(0, whole->extents.y * share, 0));
    return aims;
}

/// Where everybody but the player stands, each as a disc wider by the margin.
std::vector<NavDisc> People(const test::Player& player, float margin) {
    std::vector<NavDisc> people;
    for (const Ref<AvoidanceAgent>& agent : FindComponents<AvoidanceAgent>()) {
        if (&agent->Owner() == &player.Body() || !agent->IsActiveAndEnabled()) continue;
        people.push_back({Flat(agent->Position()), agent->Radius() + margin});
    }
    return people;
}

/// A place to stand at, and where to come up to it from.
struct Stand {
    Vec3 spot;
    Vec3 from;
    float way = 0;  ///< Metres to walk to `from`.
};

/// A walk near the place, counted, and out of wherever it was stuck when it fails; not held against the purpose in
/// hand, for one that is a part of a longer walk.
bool Walk(Bot& bot, Vec3 place, float within) {
    TakeShownPay(bot.Player(), bot.Random());
    Bot::Tally& tally = bot.Counts();
    ++tally.walks;
    if (bot.Player().WalkNear(place, within)) {
        ++tally.arrivals;
        return true;
    }
    CheckCanMove(bot);
    return false;
}

/// The walk of `WalkInReachOf`.
bool StepUpTo(Bot& bot, const SceneObject& thing) {
    test::Player& player = bot.Player();
    // Short of the finder's two metres, so that a little sway of the view still leaves it in reach; further out, and
    // nearer the finder's limit, only for what shows from nowhere nearer, such as a low case under a high one, or the
    // chocolate on the west booth's back, which shows only from the booth's end, nearly two metres off.
    constexpr float Reach = 1.75f;
    constexpr float FarReach = 1.92f;
    constexpr std::array Rings{0.6f, 0.85f, 1.1f, 1.35f, 1.6f, 1.8f};
    constexpr size_t NearRings = 4;
    constexpr int Sides = 16;
    constexpr float RunUp = 0.7f;
    constexpr int Tries = 3;
    const Vec3 middle = MiddleOf(thing);
    const std::vector<Vec3> aims = AimsAt(thing);
    const Vec3 feet = player.Position();
    const std::optional<NavPoint> under = Navigation::Nearest(middle, {.maxDistance = 0.3f});
    const std::optional<NavPoint> here = Navigation::Nearest(feet, {.maxDistance = 1.0f});
    // On the floor itself, the walk there is the way to it.
    if (!here || (under && Abs(under->position.y - middle.y) < 0.6f)) return Walk(bot, middle, Reach - 0.75f);

    const float eye = player.EyePosition().y - feet.y;
    const float radius = player.Body().GetComponent<CharacterController>()->Radius();
    const QueryFilter solid(LayerMask::Of({"Default", "Doors", "Pickups", "Sockets", "Socketed"}), Triggers::Ignore);
    const QueryFilter sight(LayerMask::Of({"Default", "Doors"}), Triggers::Ignore);
    const QueryFilter grips(OfTheClub<RecordService>().GetRecord<MobileInteractableFinderConfig>()->gripLayerMask);
    std::array<Ref<Collider>, 8> found;
    const auto room = [&](Vec3 at) {
        const Vec3 low = at + Vec3(0, 0.35f + radius, 0), high = at + Vec3(0, 1.6f, 0);
        const int count = Physics::OverlapCapsule(low, high, radius, found, solid);
        return std::ranges::all_of(std::span(found).first(count), [&](const Ref<Collider>& collider) {
            return !collider || collider->Owner().IsChildOf(thing);
        });
    };
    // Nor where somebody stands, or on the way in past them.
    const std::vector<NavDisc> people = People(player, radius + 0.05f);
    const auto clearOfPeople = [&](Vec3 from, Vec3 to) {
        return std::ranges::none_of(people, [&](const NavDisc& disc) {
            const Vec3 start = Flat(from), step = Flat(to) - start;
            const float along = IsZero(step) ? 0 : Clamp01(Dot(disc.centre - start, step) / Dot(step, step));
            return FlatDistance(start + step * along, disc.centre) < disc.radius;
        });
    };
    const auto onGround = [&](Vec3 aim) -> std::optional<Vec3> {
        const std::optional<NavPoint> ground = Navigation::Nearest(aim, {.maxDistance = 0.5f});
        if (!ground || ground->region != here->region || FlatDistance(ground->position, aim) > 0.1f) return {};
        return ground->position;
    };

    std::vector<Stand> stands;
    for (size_t ringIndex = 0; ringIndex < Rings.size() && !(ringIndex == NearRings && !stands.empty()); ++ringIndex) {
        const float ring = Rings[ringIndex];
        const float reach = ringIndex < NearRings ? Reach : FarReach;
        for (int side = 0; side < Sides; ++side) {
            const float angle = 2 * Pi * float(side) / Sides;
            const Vec3 away(std::cos(angle), 0, std::sin(angle));
            const std::optional<Vec3> spot = onGround(Flat(middle) + away * ring + Vec3(0, feet.y, 0));
            if (!spot || Distance(*spot + Vec3(0, eye, 0), middle) > reach || !room(*spot)) continue;
            // Some of it in sight, as a player sees the lower half of what stands under a shelf and aims there: two
            // points of it at least, so that a step's sway still leaves one in sight.
            const Vec3 eyes = *spot + Vec3(0, eye, 0);
            const bool seen =
                std::ranges::count_if(aims, [&](Vec3 aim) {
                    const std::optional<RaycastHit> hidden = Physics::Linecast(eyes, aim, sight);
                    if (hidden && !hidden->collider->Owner().IsChildOf(thing)) return false;
                    // Nor anything else for the hand on the way, such as what lies in the case above.
                    const float far = Distance(eyes, aim);
                    const std::optional<RaycastHit> first = Physics::Raycast({eyes, (aim - eyes) / far}, far, grips);
                    return !first || first->collider->Owner().IsChildOf(thing);
                }) >= 2;
            if (!seen) continue;
            // Come up to it straight from the open floor behind, which nothing stands in.
            const std::optional<Vec3> from = onGround(*spot + away * RunUp);
            if (!from || !room(*from) || !clearOfPeople(*from, *spot)) continue;
            const Vec3 low = *from + Vec3(0, 0.35f + radius, 0);
            if (Physics::CapsuleCast(low, low + Vec3(0, 1.6f - 0.35f - radius, 0), radius, -away, RunUp, solid)) {
                continue;
            }
            const NavPath way = Navigation::FindPath(feet, *from);
            if (way.Failed()) continue;
            stands.push_back({*spot, *from, way.Length()});
        }
    }
    if (stands.empty()) return Walk(bot, middle, 1.0f);
    std::ranges::sort(stands, {}, &Stand::way);
    for (size_t i = 0; i < stands.size() && i < Tries; ++i) {
        if (FlatDistance(player.Position(), stands[i].spot) > 0.2f &&
            (!Walk(bot, stands[i].from, 0.25f) || !player.WalkTo(stands[i].spot, 0.15f)))
            continue;
        return true;
    }
    return false;
}

}  // namespace

bool WalkNear(Bot& bot, Vec3 place, float within) {
    if (Walk(bot, place, within)) return true;
    bot.CountFailedWalk();
    return false;
}

bool WalkInReachOf(Bot& bot, const SceneObject& thing) {
    if (StepUpTo(bot, thing)) return true;
    bot.CountFailedWalk();
    return false;
}

// The thing may go while the bot looks, broken or put away by somebody else.
bool NobodyStandsAt(Bot& bot, Vec3 spot) {
    const test::Player& player = bot.Player();
    const float radius = player.Body().GetComponent<CharacterController>()->Radius();
    return std::ranges::none_of(People(player, radius),
                                [&](const NavDisc& disc) { return FlatDistance(spot, disc.centre) < disc.radius; });
}

bool LookUntilFound(Bot& bot, const Ref<SceneObject>& thing) {
    test::Player& player = bot.Player();
    const ItemFinderService& finder = OfTheClub<ItemFinderService>();
    // At rest first, after the last step of the walk.
    player.Wait(0.2f);
    if (!thing) return false;
    for (const Vec3& aim : AimsAt(*thing)) {
        player.LookAt(aim);
        player.Wait(0.1f);
        if (!thing) return false;
        const Ref<SceneObject> found = finder.LookAtObject();
        if (found && (found->IsChildOf(*thing) || thing->IsChildOf(*found))) return true;
    }
    return false;
}

bool FindOnTheFloor(Bot& bot, const Ref<SceneObject>& thing) {
    constexpr float Off = 0.7f;
    constexpr std::array Turns{60.0f, -60.0f, 120.0f, -120.0f, 180.0f};
    if (LookUntilFound(bot, thing)) return true;
    const Vec3 from = Flat(bot.Player().Position()) - Flat(thing->Position());
    const Vec3 away = IsZero(from) ? Vec3(1, 0, 0) : Normalized(from);
    for (const float turn : Turns) {
        if (!thing) return false;
        const Vec2 turned = Rotated(Vec2(away.x, away.z), turn);
        const Vec3 side(turned.x, 0, turned.y);
        const Vec3 spot = Flat(thing->Position()) + side * Off;
        const std::optional<NavPoint> ground = Navigation::Nearest(spot, {.maxDistance = 0.3f});
        if (!ground || FlatDistance(ground->position, spot) > 0.15f) continue;
        if (WalkNear(bot, spot, 0.2f) && LookUntilFound(bot, thing)) return true;
    }
    return false;
}

bool LookClearOfUses(Bot& bot, std::span<const Vec3> aims) {
    test::Player& player = bot.Player();
    const ItemFinderService& finder = OfTheClub<ItemFinderService>();
    for (const Vec3& aim : aims) {
        player.LookAt(aim);
        player.Wait(0.1f);
        if (!finder.LookAtItem()) return true;
    }
    return false;
}

bool LookUpClearOfUses(Bot& bot) {
    const test::Player& player = bot.Player();
    const Vec3 eye = player.EyePosition(), ahead = Normalized(Flat(player.Body().Forward()));
    const Vec3 aside = Cross(ahead, Vec3(0, 1, 0));
    const std::array aims{eye + ahead * 2.0f + Vec3(0, 0.3f, 0), eye + ahead + Vec3(0, 1.5f, 0),
                          eye + aside * 2.0f + Vec3(0, 0.3f, 0), eye - aside * 2.0f + Vec3(0, 0.3f, 0),
                          eye - ahead * 2.0f + Vec3(0, 0.3f, 0)};
    return LookClearOfUses(bot, aims);
}

bool StepOutOfZones(Bot& bot) {
    constexpr float Beyond = 0.6f;
    const test::Player& player = bot.Player();
    for (const Ref<ZoneInteractionBase>& zone : FindComponents<ZoneInteractionBase>()) {
        // A basin leaves the button to what the hand holds.
        if (!zone->PlayerInZone() || !zone->Area() || zone->GivesWayToTheHand()) continue;
        // To the nearest side of the area, and a step past it.
        const Bounds area = zone->Area()->GetWorldBounds();
        const Vec3 at = player.Position();
        const std::array<Vec3, 4> sides{Vec3(area.Min().x - Beyond, 0, at.z), Vec3(area.Max().x + Beyond, 0, at.z),
                                        Vec3(at.x, 0, area.Min().z - Beyond), Vec3(at.x, 0, area.Max().z + Beyond)};
        const Vec3 side = *std::ranges::min_element(sides, {}, [&](Vec3 spot) { return FlatDistance(spot, at); });
        static_cast<void>(WalkNear(bot, side, Beyond / 2));
        if (zone->PlayerInZone()) return false;
    }
    return true;
}

// A chair in the way is no fault; having no way out is. Every way round is tried, from a side drawn at random, so that
// a narrow gap is found: three guests standing at the bar can leave a player one way out as wide as a sixth of a turn.
void CheckCanMove(Bot& bot) {
    test::Player& player = bot.Player();
    if (LeaveSetPiece(player)) return;
    // A card that came up on the way, such as the microphone's question on the stage's steps, rests the keys until it
    // is answered: the player is held, not stuck.
    TakeShownPay(player, bot.Random());
    const Vec3 start = player.Position();
    const Vec2 first = bot.Random().OnUnitCircle();
    for (int attempt = 0; attempt < 16; ++attempt) {
        // Eight sides walking, then the eight between them jumping.
        player.Steer(Rotated(first, float(attempt % 8) * 45.0f + float(attempt / 8) * 22.5f));
        if (attempt >= 8) player.Press(Verb::Jump);
        player.Wait(0.5f);
        player.Steer({0, 0});
        if (FlatDistance(start, player.Position()) > 0.5f) return;
    }
    ++bot.Counts().stuck;
    Log::Warning("The player is stuck at {:.2f}", start);
}

}  // namespace fernwick::soak
