#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/navigation/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Text.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/grab/sockets/SocketBase.h"
#include "game/messes/dirt/Dirt.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/progress/money/MoneySystem.h"
#include "game/quests/core/Quest.h"
#include "game/quests/core/QuestSystem.h"
#include "game/quests/reward/RewardPopup.h"
#include "play/support/FinishedTutorial.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"
#include "play/support/Taking.h"

// The steps that the nights of the shift share, whichever file plays them.
namespace fernwick::test {

/// A player's nights, by touch alone and with the evening's guests in: each opens on the first night, with the boss's
/// tutorial to play, and those of a later night write their save and start again.
class Shift : public PlayTest {
protected:
    Shift() : PlayTest(InputMode::Touch, Crowd::In, Tutorial::Play) {}

    /// Ends this night and comes back, by touch, on a later one: the one that `write` leaves a save for in the data
    /// folder, or by default the first day, the tutorial done and its cash out behind.
    void OpenALaterNight(const std::function<void(const std::filesystem::path&)>& write = {}, float settle = 0.6f) {
        Quit();
        if (write) {
            write(DataFolder());
        } else {
            SaveFinishedTutorial(DataFolder(), 1);
        }
        Restart();
        player = Open(InputMode::Touch);
        player.Wait(settle);
    }

    static int Money() { return Get<MoneySystem>().CurrentMoney(); }
    static std::string TextOf(std::string_view path) { return Scenes::Find(path)->GetComponent<Text>()->GetText(); }
    /// The text of the label at the end of that path, wherever it hangs.
    static std::string Label(std::string_view path) { return Player::Find(path).GetComponent<Text>()->GetText(); }
    static bool IsRunning(std::string_view quest) {
        const Ref<Quest> running = Get<QuestSystem>().CurrentQuest();
        return running && running->QuestId() == quest;
    }

    /// Up to the boss, until he has had his say and his next quest runs.
    void FetchQuest(std::string_view quest) {
        constexpr Vec3 BeforeTheBoss{7.9f, 0, -11.2f};
        ASSERT_TRUE(player.WalkTo(BeforeTheBoss));
        ASSERT_TRUE(player.WaitUntil([&] { return IsRunning(quest); }, 15)) << quest << " never began";
    }
    /// Takes the quest's pay from its card, without the advertisement that would double it.
    void Collect() {
        const RewardPopup& card = *Player::Find("Quests/Reward").GetComponent<RewardPopup>();
        ASSERT_TRUE(player.WaitUntil([&] { return Player::Find("Quests/Reward/Dialog").IsActive(); }, 3));
        player.Wait(0.5f);
        player.Tap(Player::Find("Quests/Reward/Dialog/Card/NoThanks"));
        ASSERT_TRUE(player.WaitUntil([&] { return !card.IsShowing(); }, 2));
    }

    /// Walks up to a stain on the floor, to where `standOff` leads, and mops it.
    void Mop(Dirt& stain, Vec3 standOff = {0, 0, -1.05f}) {
        ASSERT_TRUE(player.WalkTo(stain.Owner().Position() + standOff));
        player.Mop(stain);
    }
};

/// Where to stand `from` off the guest's feet, or as far off round it by eighths, on the floor, off the dance floor
/// (where Use would let go of the gun to dance) and with nothing but the guest between the eyes and `aim`.
inline std::optional<Vec3> StandOff(const Actor& guest, Vec3 aim, Vec3 from) {
    for (int eighth = 0; eighth < 8; ++eighth) {
        const float turn = float(eighth) * 45 * DegToRad;
        const Vec3 spot = Flat(Feet(guest)) + Vec3(from.x * std::cos(turn) - from.z * std::sin(turn), 0,
                                                   from.x * std::sin(turn) + from.z * std::cos(turn));
        if (std::abs(spot.x) < 3.2f && std::abs(spot.z) < 3.2f) continue;
        const std::optional<NavPoint> floor = Navigation::Nearest(spot, {.maxDistance = 0.5f});
        if (!floor || FlatDistance(floor->position, spot) > 0.1f) continue;
        const std::optional<RaycastHit> hit = Physics::Linecast(spot + Vec3(0, 1.6f, 0), aim);
        if (!hit || hit->collider->Owner().GetComponentInParent<Actor>().Get() == &guest) return spot;
    }
    return std::nullopt;
}

/// Snatches what the guest holds in his right hand, his phone or his ice cream: seen first from a step off on the side
/// of that hand, far enough round that he passes no remark (and pictured there, if `picture` names one), then taken
/// from close by there. `back` is where to stand to throw it back at him, two steps off on that side.
inline void SnatchFromHisHand(Player& player, const Actor& guest, Vec3& back, std::string_view picture = {}) {
    const BodyReferencesModule& body = *guest.GetModule<BodyReferencesModule>();
    const SceneObject& thing = *guest.Owner().Find("**/RightHold/Item");
    const Ref<SocketBase> hand = guest.Owner().Find("Hand")->GetComponent<SocketBase>();
    ASSERT_EQ(hand->SocketablesCount(), 1) << "it is in his hand";
    const Vec3 head = body.HeadPoint()->Position();
    const Vec3 aside = Flat(guest.MoveableTransform().Forward() * 0.5f + guest.MoveableTransform().Right() * 0.6f);
    player.PlaceAt(Flat(head) + 1.6f * Flat(guest.MoveableTransform().Forward() * 0.34f +
                                            guest.MoveableTransform().Right() * 0.94f));
    player.LookAt(thing);
    player.Wait(1);
    if (!picture.empty()) Player::TakePicture(picture);
    player.PlaceAt(Flat(head) + aside);
    player.LookAt(thing);
    player.Wait(0.1f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return hand->SocketablesCount() == 0; }, 2)) << "snatched";
    back = Flat(head) + 1.6f * Normalized(aside);
}

/// From `back`, throws what the hand holds at the guest. Over so short a way the throw rises above the crosshair's
/// line, so it is aimed a hand's breadth under his chest.
inline void ThrowBackAt(Player& player, const Actor& guest, Vec3 back) {
    const BodyReferencesModule& body = *guest.GetModule<BodyReferencesModule>();
    player.PlaceAt(back);
    const auto under = [&] { return body.ChestPoint()->Position() - Vec3(0, 0.25f, 0); };
    player.LookAt(under());
    player.Wait(0.2f);
    player.LookAt(under());
    static_cast<void>(player.ThrowAt(under));
}

/// A gun or gadget, taken up and tried on a guest of the evening.
struct Try {
    const char* item;
    std::vector<const char*> guests;  ///< The first, or the next should he be busy with something else tonight.
    const char* aimAt;                ///< Of the guest's body.
    Vec3 from;  ///< Where the player stands, from the guest's feet; along his facing, if `facing`.
    Verb verb;
    float hold;  ///< Seconds that the button stays down, at most; none for a press.
    std::function<bool(const Actor&)> done;
    const char* picture;
    bool facing = false;
    Vec3 takeAt{};  ///< Where the player stands to take it, if it is neither in a case nor on the workbench.
    float takeHeading = 90;
    bool letGo = false;  ///< It goes off as the held button comes up, as a bow's string does, not while it is down.
    /// What the player does once the guest shows it, before he puts it down: the harpoon's line taken back.
    std::function<void(Player&, const Actor&)> after;
};

inline bool IsDown(const Actor& guest) { return Machine(guest).IsState(ActorStates::Knockout); }

/// Takes up each thing in turn, putting down whatever the hand holds first, and tries it on its guest.
inline void TryEach(Player& player, const std::vector<Try>& tries) {
    for (const Try& each : tries) {
        SCOPED_TRACE(each.item);
        if (Scenes::Services().Resolve<IHeldItemProvider>()->HeldItem()) {
            player.LookAt(player.Position() + Vec3(0, 0, 0.6f));
            player.Press(Verb::Grab);
            player.Wait(0.3f);
        }
        const bool inACase = std::string_view(each.item).starts_with("Cases/");
        const Vec3 takeAt = each.takeAt != Vec3(0) ? each.takeAt : Vec3(9.9f, 0, Player::Find(each.item).Position().z);
        const Ref<SceneObject> item =
            inACase ? TakeFromItsCase(player, each.item) : Take(player, each.item, takeAt, each.takeHeading);
        ASSERT_TRUE(item) << "it is in the hand";
        bool shown = false;
        for (const char* name : each.guests) {
            Actor& guest = Guest(name);
            if (IsDown(guest)) continue;
            const SceneObject& aim = *guest.Owner().Find(each.aimAt);
            const auto point = [&] { return aim.Position() + Vec3(0, 0.04f, 0); };
            // Aimed twice over, for a guest sways between frames; and again from beside him should somebody step
            // between.
            for (int go = 0; go < 2 && !each.done(guest); ++go) {
                const Vec3 ahead = Normalized(Flat(guest.MoveableTransform().Forward()));
                const Vec3 from = each.facing ? ahead * Length(each.from) : each.from;
                const std::optional<Vec3> stand = StandOff(guest, point(), from);
                if (!stand) break;
                const Vec3 to = Flat(Feet(guest)) - *stand;
                player.PlaceAt(*stand, std::atan2(to.x, to.z) * RadToDeg);
                player.Wait(0.3f);
                player.LookAt(point());
                player.Wait(0.1f);
                player.LookAt(point());
                if (each.hold > 0) {
                    player.Hold(each.verb);
                    static_cast<void>(player.TrackUntil(
                        point, [&] { return each.done(guest); }, each.hold));
                    if (each.letGo) {
                        player.Release(each.verb);
                        static_cast<void>(player.WaitUntil([&] { return each.done(guest); }, 1));
                    }
                } else {
                    player.Press(each.verb);
                    static_cast<void>(player.WaitUntil([&] { return each.done(guest); }, 1));
                }
                if (each.done(guest)) player.Wait(0.3f);
                Player::TakePicture(each.picture);
                if (each.hold > 0 && !each.letGo) player.Release(each.verb);
            }
            if ((shown = each.done(guest))) {
                if (each.after) each.after(player, guest);
                break;
            }
        }
        EXPECT_TRUE(shown) << "a guest shows it";
    }
}

}  // namespace fernwick::test
