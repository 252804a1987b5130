#pragma once

#include "engine/scene/tweens/Tween.h"
#include "game/core/Game.h"

namespace engine {
class Graphic;
class Image;
class Text;
}  // namespace engine

namespace fernwick {

class QuestTask;

/// A board in the club that repeats the task at hand, with a bar that fills for a task of several steps, and a plate
/// that shows for a while once a quest is done. It follows nothing by itself: the scene says what calls it.
class QuestUILogic final : public Component {
public:
    static void Describe(Schema<QuestUILogic>& schema);

    void Deactivate();
    /// Nothing to show, as when a quest has ended with none to follow, hides the board.
    void ShowQuestUI(QuestTask* task);
    void ShowComeToUI(const std::string& text);
    void UpdateQuestUI(QuestTask& task);
    void HideQuestUI();
    void ShowQuestCompletedPopup();

    float Progress() const;

private:
    static constexpr float FadeDuration = 0.25f;

    void Awake() override { Deactivate(); }
    std::array<Ref<Graphic>, 3> BarSprites() const;
    Vec3 MaskAt(float progress) const;

    Ref<SceneObject> _questUI;
    Ref<Image> _questUIPanel;
    Ref<Text> _taskDescriptionText;
    Sequence _questUISequence;
    Ref<SceneObject> _progressBar;
    Ref<SceneObject> _progressBarMask;
    Ref<SceneObject> _progressBarMaskFrom;
    Ref<SceneObject> _progressBarMaskTo;
    Ref<Image> _progressBarSprite;
    Ref<Image> _progressBarOutlineSprite;
    Ref<Image> _progressBarBgSprite;
    Tween _progressBarTween;
    Ref<SceneObject> _questCompletedPopup;
    Ref<Image> _questCompletedPanel;
    Ref<Text> _questCompletedText;
    Tween _punchTweener;
    Sequence _completedSequence;
    Vec3 _textPositionWithBar{0, 0.7f,
                              0};  ///< Where the text moves up to, in the panel's units, to make room for a bar.
};

}  // namespace fernwick
