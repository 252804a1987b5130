#include "game/quests/bubble/SpeechBubbleService.h"

#include "game/core/update/PersistentUpdateService.h"
#include "game/quests/bubble/QuestBubble.h"

namespace fernwick {

void SpeechBubbleService::Describe(Schema<SpeechBubbleService>& schema) {
    schema.Required("bubble", &SpeechBubbleService::_bubble);
}

void SpeechBubbleService::Inject(Container& services) { services.Fill(_updates); }

void SpeechBubbleService::OnEnable() {
    _updates->RegisterUpdate(PersistentUpdateType::Late, {this, &SpeechBubbleService::Follow}, _updateHandle, true);
}

void SpeechBubbleService::OnDisable() {
    if (_updates) _updates->RemoveUpdate(PersistentUpdateType::Late, _updateHandle);
}

void SpeechBubbleService::Show(SpeechBubbleRequest request) {
    if (_sequenceCor) {
        // The cut request is told that it is over, but not that it ended well.
        FireComplete();
        _sequenceCor.Stop();
    }
    _active = std::move(request);
    _hasActive = true;
    _isAnimating = false;
    _pendingHide = false;
    _completeFired = false;
    PlaceBubble();
    _bubble->Owner().SetActive(true);
    _sequenceCor = StartRoutine(Sequence());
}

void SpeechBubbleService::Hide() {
    if (_isAnimating) {
        _pendingHide = true;
    } else {
        _bubble->Hide();
    }
}

Routine SpeechBubbleService::Sequence() {
    _isAnimating = true;
    co_await _bubble->PlaySequence(_active.text, _active.segmentHold);
    // Forgotten first, so that a text shown from a callback starts afresh rather than stopping this.
    _sequenceCor = RoutineHandle();
    _isAnimating = false;
    FireComplete();
    // The callbacks may show another text, which then owns the bubble.
    if (_isAnimating) co_return;
    if (_active.onHidden) {
        const std::function<void()> onHidden = _active.onHidden;
        onHidden();
        if (_isAnimating) co_return;
    }
    _hasActive = false;
    if (std::exchange(_pendingHide, false)) _bubble->Hide();
}

void SpeechBubbleService::FireComplete() {
    if (!_hasActive || std::exchange(_completeFired, true) || !_active.onComplete) return;
    const std::function<void()> onComplete = _active.onComplete;
    onComplete();
}

void SpeechBubbleService::Follow(float) {
    if (_hasActive) PlaceBubble();
}

void SpeechBubbleService::PlaceBubble() const {
    if (_active.anchor) _bubble->Owner().SetPosition(_active.anchor->TransformPoint(_active.localOffset));
}

}  // namespace fernwick
