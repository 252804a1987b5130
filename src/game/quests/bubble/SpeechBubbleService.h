#pragma once

#include "game/core/update/UpdateHandle.h"
#include "game/quests/bubble/SpeechBubbleRequest.h"

namespace fernwick {

class PersistentUpdateService;
class QuestBubble;

/// The club's one speech bubble, for whoever has something to say: it hangs at a point of its speaker, plays one
/// request at a time and calls back when it is done. A new request cuts the one playing short.
class SpeechBubbleService final : public Component {
public:
    static void Describe(Schema<SpeechBubbleService>& schema);

    void Show(SpeechBubbleRequest request);
    /// Now, or once the text playing has ended.
    void Hide();
    bool IsAnimating() const { return _isAnimating; }
    QuestBubble& Bubble() const { return *_bubble; }

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnDisable() override;
    Routine Sequence();
    void FireComplete();
    void Follow(float);
    void PlaceBubble() const;

    Ref<QuestBubble> _bubble;

    Ref<PersistentUpdateService> _updates;

    UpdateHandle _updateHandle{this};
    RoutineHandle _sequenceCor;
    SpeechBubbleRequest _active;
    bool _hasActive = false;
    bool _isAnimating = false;
    bool _pendingHide = false;
    bool _completeFired = false;
};

}  // namespace fernwick
