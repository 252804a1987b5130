#pragma once

#include "engine/scene/tweens/Tween.h"
#include "game/core/Game.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace fernwick {

class QuestSystem;
class QuestTask;

/// The HUD's line on the task at hand, with its count, or the call to go and fetch the next quest; it fades out when
/// there is neither.
class QuestPanelView final : public Component {
public:
    static void Describe(Schema<QuestPanelView>& schema);

    void RefreshView();
    static std::string FormatTaskText(const QuestTask& task);
    void SetVisible(bool visible);

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnFocusTask(QuestTask* task);
    void OnComeToAvailableChanged(bool available);
    void OnUpdateTaskCount(QuestTask& task);
    void FadeTo(float alpha);

    Ref<Text> _questText;
    Ref<CanvasGroup> _canvasGroup;
    float _fadeDuration = 0.25f;  ///< Seconds.
    std::string _comeToText = "Go to boss";

    Ref<QuestSystem> _questSystem;

    Tween _visibilityTween;
    Ref<QuestTask> _currentTask;
    bool _isComeToAvailable = false;
};

}  // namespace fernwick
