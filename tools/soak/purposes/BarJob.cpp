#include "engine/scene/Scenes.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/quests/core/IQuestContainer.h"
#include "game/quests/core/Quest.h"
#include "game/quests/core/QuestSystem.h"
#include "game/quests/core/QuestTask.h"
#include "game/quests/reward/RewardPopup.h"
#include "game/quests/tasks/DeliverPickupToZoneTask.h"
#include "soak/Bot.h"
#include "soak/Walking.h"

namespace fernwick::soak {
namespace {

/// Fetches the barman's next job when he has one waiting: walks up to the hall side of the bar and stays until he has
/// told it. Then plays it, where it is a job of his own and not one that the other purposes play anyway (messes,
/// bottles, knockouts): brings glasses back to the bar one at a time until he has four, or presses the party button on
/// the stage and enjoys the party.
class BarJob final : public Purpose {
public:
    bool Choose(Bot&) override {
        _quests = FindComponent<QuestSystem>();
        if (!_quests) return false;
        if (IsRunning("bar_glasses") || IsRunning("bar_party")) return true;
        const Ref<IQuestContainer> giver = _quests->CurrentComeToContainer();
        return giver && giver->ContainerId() == "bar" && !_quests->CurrentQuest();
    }

    std::optional<Vec3> Where() const override { return AtTheBar; }

    Progress Step(Bot& bot) override {
        if (!_quests) return Progress::GivenUp;
        if (IsRunning("bar_glasses")) return BringAGlass(bot);
        if (IsRunning("bar_party")) return PressThePartyButton(bot);
        // The job done, its card is collected.
        if (_played) return TakeThePay(bot.Player()), Progress::Done;
        if (!WalkNear(bot, AtTheBar, 0.4f)) return Progress::Going;
        test::Player& player = bot.Player();
        player.LookAt(Vec3(9, 1.6f, -0.8f));
        if (!player.WaitUntil([&] { return RunningGiver() == "bar"; }, 20)) return Progress::GivenUp;
        _played = true;
        return IsRunning("bar_glasses") || IsRunning("bar_party") ? Progress::Going : Progress::Done;
    }

    float Patience() const override { return 240; }

private:
    std::string RunningGiver() const {
        const Ref<IQuestContainer> giver = _quests ? _quests->CurrentQuestContainer() : nullptr;
        return _quests && _quests->CurrentQuest() && giver ? giver->ContainerId() : "";
    }
    bool IsRunning(std::string_view quest) const {
        const Ref<Quest> running = _quests ? _quests->CurrentQuest() : nullptr;
        return running && running->QuestId() == quest && RunningGiver() == "bar";
    }

    static void TakeThePay(test::Player& player) {
        const Ref<RewardPopup> card = FindComponent<RewardPopup>();
        if (!card || !player.WaitUntil([&] { return card->IsShowing(); }, 1)) return;
        player.Wait(0.6f);
        player.Tap("Quests/Reward/Dialog/Card/Collect");
        static_cast<void>(player.WaitUntil([&] { return !card->IsShowing(); }, 3));
    }

    /// A glass in the hand goes into the rack on the counter; else the hand takes one of the glasses that the job
    /// marks, the nearest of a few.
    Progress BringAGlass(Bot& bot) {
        _played = true;
        test::Player& player = bot.Player();
        const Ref<HandsGrabber> hand = FindComponent<HandsGrabber>();
        if (!hand) return Progress::GivenUp;
        const Ref<Pickup> held = hand->GrabbedPickup();
        if (held && held->PickupType() == PickupTypes::Named("Glass")) {
            if (!WalkNear(bot, AtTheBar, 0.4f)) return Progress::Going;
            player.LookAt("Coasters/GlassRack");
            player.Wait(0.1f);
            player.Press(test::Verb::Grab);
            player.Wait(0.6f);
            // A full rack leaves it in the hand: then on the counter beside it.
            if (hand->GrabbedPickup() == held) {
                player.LookAt(Vec3(7.1f, 1.15f, -2.2f));
                player.Wait(0.1f);
                player.Press(test::Verb::Grab);
                player.Wait(0.6f);
            }
            return hand->GrabbedPickup() == held ? Progress::GivenUp : Progress::Going;
        }
        if (hand->IsGrabbed()) bot.EmptyHand();
        const Ref<SceneObject> task = Scenes::Find("**/Guests/Barman/Giver/Glasses/Counter");
        const Ref<DeliverPickupToZoneTask> delivery = task ? task->GetComponent<DeliverPickupToZoneTask>() : nullptr;
        if (!delivery) return Progress::GivenUp;
        std::vector<Ref<Pickup>> glasses;
        for (const Ref<Pickup>& glass : delivery->ActivePickups()) {
            if (glass && glass->Owner().IsActive() && !glass->CheckIsGrabbed()) glasses.push_back(glass);
        }
        if (glasses.empty()) return Progress::GivenUp;
        const Vec3 from = player.Position();
        const Ref<Pickup> glass = bot.NearestOfAFew(
            glasses, [&](const Ref<Pickup>& each) { return Distance(each->Owner().Position(), from); });
        // A glass that the hand misses, behind a bottle or across the counter, is tried again, or another one.
        if (++_takes > 8) return Progress::GivenUp;
        const Vec3 at = glass->Owner().Position();
        if (!WalkNear(bot, {at.x, 0, at.z}, 1.0f)) return Progress::Going;
        player.LookAt(glass->Owner());
        player.Wait(0.2f);
        player.Press(test::Verb::Grab);
        player.Wait(0.4f);
        return Progress::Going;
    }

    /// The button stands on the floor before the stage; the job's second part is a few seconds of the party.
    Progress PressThePartyButton(Bot& bot) {
        _played = true;
        test::Player& player = bot.Player();
        const Ref<SceneObject> button = Scenes::Find("**/Switches/PartyButton/Cap");
        const Ref<SceneObject> press = Scenes::Find("**/Guests/Barman/Giver/Party/Press");
        const Ref<QuestTask> task = press ? press->GetComponent<QuestTask>() : nullptr;
        if (!button || !task) return Progress::GivenUp;
        if (task->IsCompleted()) {
            player.Wait(1);
            return Progress::Going;
        }
        if (++_presses > 3) return Progress::GivenUp;
        const Vec3 at = button->Position();
        if (!WalkNear(bot, {at.x, 0, at.z - 0.8f}, 0.4f)) return Progress::Going;
        player.LookAt(*button);
        player.Wait(0.2f);
        player.Press(test::Verb::Grab);
        player.Wait(0.5f);
        return Progress::Going;
    }

    /// On the hall side of the counter, between two stools.
    static constexpr Vec3 AtTheBar{6.0f, 0, -0.8f};

    Ref<QuestSystem> _quests;
    bool _played = false;
    int _presses = 0;
    int _takes = 0;
};

const RegisterPurpose<BarJob> registered("bar_job");

}  // namespace
}  // namespace fernwick::soak
