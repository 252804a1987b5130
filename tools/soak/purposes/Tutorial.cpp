#include "game/grab/activators/ArticulateActivator.h"
#include "game/grab/pickups/Pickup.h"
#include "game/hud/hints/HintTarget.h"
#include "game/messes/dirt/Dirt.h"
#include "game/quests/core/QuestSystem.h"
#include "game/quests/reward/RewardPopup.h"
#include "soak/Bot.h"
#include "soak/Walking.h"

namespace fernwick::soak {
namespace {

/// Plays the boss's first night by his markers alone, as a new player does: walks up to him while he is marked, and
/// then goes for whatever the quest's marker is on: mops the stain, takes the bag and carries it to the bin, presses
/// CASH OUT; and takes each card's pay. Done when his last quest is.
class Tutorial final : public Purpose {
public:
    bool Choose(Bot&) override { return Quests().IsTutorialActive(); }

    Progress Step(Bot& bot) override {
        test::Player& player = bot.Player();
        if (TakeThePay(player) && !Quests().IsTutorialActive()) return Progress::Done;
        const Ref<HintTarget> marker = Marker();
        if (!marker) {
            // Between a quest and the next, or while he speaks.
            player.Wait(1);
            return Progress::Going;
        }
        const Ref<SceneObject> target = marker->TargetTransform();
        if (marker->Owner().Parent()->Name() == "Quest") {
            // Up to him, and through what he has to say.
            if (WalkNear(bot, Ground(target->Position()), 0.9f)) {
                player.LookAt(*target);
                static_cast<void>(player.WaitUntil([&] { return marker->TargetTransform() != target; }, 15));
            }
        } else if (const Ref<Dirt> stain = target->GetComponent<Dirt>()) {
            if (WalkNear(bot, Ground(target->Position()), 0.9f)) player.Mop(*stain);
        } else if (const Ref<Pickup> pickup = target->GetComponentInParent<Pickup>()) {
            bot.EmptyHand();
            if (WalkNear(bot, Ground(target->Position()), 0.9f)) {
                player.LookAt(*target);
                player.Press(test::Verb::Grab);
                _carried = pickup;
            }
        } else if (const Ref<ArticulateActivator> control = target->GetComponentInParent<ArticulateActivator>()) {
            bot.EmptyHand();
            if (WalkNear(bot, Ground(target->Position()), 1.1f)) {
                player.LookAt(*target);
                player.Wait(0.2f);
                player.Press(test::Verb::Grab);
                player.Wait(0.5f);
            }
        } else if (_carried && _carried->CheckIsGrabbed()) {
            // Where it goes: over it, and let go.
            if (WalkNear(bot, Ground(target->Position()), 0.6f)) {
                player.LookAt(target->Position() - Vec3(0, 0.2f, 0));
                player.Wait(0.3f);
                player.Press(test::Verb::Grab);
            }
        } else {
            player.Wait(1);
        }
        player.Wait(0.5f);
        TakeThePay(player);
        return Quests().IsTutorialActive() ? Progress::Going : Progress::Done;
    }

    float Patience() const override { return 300; }

private:
    Ref<Pickup> _carried;  ///< What it took for the task, to be taken where the marker shows next.

    static QuestSystem& Quests() { return OfTheClub<QuestSystem>(); }

    static Vec3 Ground(Vec3 point) { return {point.x, 0, point.z}; }

    /// The marker that shows what to do now: the task's, or the one over the giver.
    static Ref<HintTarget> Marker() {
        Ref<HintTarget> found;
        for (const Ref<HintTarget>& marker : FindComponents<HintTarget>()) {
            if (!marker->IsBusy() || !marker->TargetTransform() || !marker->Owner().Parent()) continue;
            const std::string& pool = marker->Owner().Parent()->Name();
            if (pool == "Task") return marker;
            if (pool == "Quest") found = marker;
        }
        return found;
    }

    /// Collects what a card offers, if one shows; whether it did.
    static bool TakeThePay(test::Player& player) {
        const Ref<RewardPopup> card = FindComponent<RewardPopup>();
        if (!card || !player.WaitUntil([&] { return card->IsShowing(); }, 0.1f)) return false;
        player.Wait(0.6f);
        player.Tap("Quests/Reward/Dialog/Card/NoThanks");
        static_cast<void>(player.WaitUntil([&] { return !card->IsShowing(); }, 3));
        return true;
    }
};

const RegisterPurpose<Tutorial> registered("tutorial", FirstNightOnly{});

}  // namespace
}  // namespace fernwick::soak
