#pragma once

#include <deque>

#include "engine/animation/clips/AnimationClip.h"
#include "engine/ui/Image.h"
#include "game/hud/popups/Popup.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

namespace fernwick {

class CustomButton;
class DebugService;
class FlyingMoneyEffect;
class GamePauseService;
class HandsGrabber;
class MobileCustomAnalytics;
class MoneySystem;
class Pickup;
class Quest;
class QuestSystem;
class SatelliteService;
class TaskItem;
class TaskItemLogic;

/// One announcement of the card: a quest done, with what it paid, or a task item opened, with what it holds.
struct RewardEntry {
    std::string Title;
    std::string Description;
    bool IsQuestReward = true;
    int MoneyAmount = 0;
    Asset<Sprite> Icon;
    Ref<fernwick::Pickup> Pickup;
    Ref<fernwick::TaskItem> TaskItem;

    static RewardEntry ForQuest(std::string title, std::string description, int moneyAmount) {
        return {std::move(title), std::move(description), true, moneyAmount, {}, nullptr, nullptr};
    }
    static RewardEntry ForTask(std::string title, std::string description, fernwick::TaskItem& taskItem);
};

/// The card that tells of a quest done or a task item opened, one after another, with the game paused while any is
/// up. For a quest that paid it offers an advertisement that pays as much again; the coins fly when the last card
/// closes. For a task item still to be unlocked it offers the advertisement that unlocks it, and the reward goes
/// straight into the hand.
class RewardPopup final : public Popup {
public:
    static void Describe(Schema<RewardPopup>& schema);

    static constexpr std::string_view PauseKey = "RewardCanvas";

    bool IsShowing() const { return _isShowing; }

    void OnClaimClicked();
    void OnAdButtonClicked();
    void OnNoThanksClicked();

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnShow() override;
    void OnHide() override { RequestClose(); }

    void OnQuestComplete(Quest& quest);
    void OnTaskItemCompleted(TaskItem& taskItem, const std::string& description);
    void GrabRewardPickup();
    void OnInternetAvailabilityChanged(bool available);
    void TryShowNext();
    void ApplyEntry(const RewardEntry& entry);
    void OnAdWatched(bool watched);
    void RequestClose();
    void HandleCloseFinished();
    bool IsBusy() const { return _isClosing || _adInProgress || !_isShowing; }

    Ref<SceneObject> _canvasGroup;  ///< Its visible root.
    Ref<Animator> _animator;        ///< With the triggers "Show" and "Hide", on unscaled time.
    Asset<AnimationClip> _popupHideClip;
    Ref<Text> _title;
    Ref<Text> _description;
    Ref<Text> _amount;
    Ref<Image> _icon;
    Ref<CustomButton> _claimButton;
    Ref<CustomButton> _adButton;
    Ref<CustomButton> _itemAdButton;  ///< Unlocks a task item.
    Ref<CustomButton> _noThanksButton;
    Ref<Text> _noThanksLabel;  ///< Optional: says what declining does.
    Ref<Text> _adPrizeAmount;
    Ref<SceneObject> _timesText;
    Ref<Image> _adIcon;
    Ref<Image> _itemAdIcon;
    Asset<Sprite> _noConnectionSprite;
    Asset<Sprite> _moneyIcon;
    std::string _questCompletedTitle = "Quest completed";
    std::string _adId = "quest_reward_x2";
    std::string _taskCompletedTitle = "Task completed";
    std::string _taskAdId = "task_item_get";
    std::string _questNoThanksText = "Collect";
    std::string _taskNoThanksText = "No thanks";
    /// Where a task item's picture stands, large in the middle, since no amount stands beside it.
    Vec2 _taskIconPosition{0, 8};
    Vec2 _taskIconSize{150, 150};
    Vec2 _questIconPosition;  ///< As it was placed, beside the amount.
    Vec2 _questIconSize;

    Ref<QuestSystem> _questSystem;
    Ref<GamePauseService> _pauseService;
    Ref<MoneySystem> _moneySystem;
    Ref<SatelliteService> _satelliteService;
    Ref<DebugService> _debugService;
    Ref<FlyingMoneyEffect> _flyingMoneyEffect;
    Ref<MobileCustomAnalytics> _mobileCustomAnalytics;
    Ref<TaskItemLogic> _taskItemLogic;  ///< Absent where the scene has no task items.
    Ref<HandsGrabber> _handsGrabber;

    std::deque<RewardEntry> _queue;
    bool _isShowing = false;
    bool _isClosing = false;
    bool _adInProgress = false;
    bool _hasPendingCoinFlight = false;
    bool _isTaskAdOffer = false;
    int _currentMoneyReward = 0;
    int _pendingAdRewardAmount = 0;
    Ref<Pickup> _rewardPickup;
    Ref<TaskItem> _rewardTaskItem;
    Asset<Sprite> _adSprite;
    Asset<Sprite> _itemAdSprite;
};

}  // namespace fernwick
