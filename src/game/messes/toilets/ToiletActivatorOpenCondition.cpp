/*
 * Counts distinct flushed toilets and urinals against those found at the start, and opens the task
 * item when both counts are full. Initialize finds and subscribes, the two handlers record and
 * report, and CheckAllFlushed ends the listening. An already completed condition does none of this
 * and just reports full progress.
 */
#include "game/messes/toilets/ToiletActivatorOpenCondition.h"

#include "game/messes/toilets/Toilet.h"
#include "game/messes/toilets/UrinaToilet.h"

namespace fernwick {

void ToiletActivatorOpenCondition::Describe(Schema<ToiletActivatorOpenCondition>& schema) {
    schema.Extends<TaskItemOpenCondition>();
}

float ToiletActivatorOpenCondition::Progress() const {
    if (IsCompleted()) return 1;
    const size_t all = _toilets.size() + _urinaToilets.size();
    // Avoids dividing by zero, also before Initialize has filled the lists. With three toilets and
    // two urinals, two of them flushed, the result below is 2 / 5 = 0.4.
    if (all == 0) return 0;
    const size_t flushed = _flushedToilets.size() + _flushedUrinaToilets.size();
    return std::clamp(static_cast<float>(flushed) / static_cast<float>(all), 0.0f, 1.0f);
}

void ToiletActivatorOpenCondition::Initialize() {
    TaskItemOpenCondition::Initialize();
    if (IsCompleted()) return;
    _toilets = FindComponents<Toilet>();
    _urinaToilets = FindComponents<UrinaToilet>();
    for (const Ref<Toilet>& toilet : _toilets)
        toilet->OnFlush.Add(this, &ToiletActivatorOpenCondition::OnToiletFlushed);
    for (const Ref<UrinaToilet>& urinal : _urinaToilets)
        urinal->OnFlush.Add(this, &ToiletActivatorOpenCondition::OnUrinaToiletFlushed);
    _isSubscribed = true;
}

void ToiletActivatorOpenCondition::OnToiletFlushed(Toilet& toilet) {
    // A second flush of the same toilet must not count, since CheckAllFlushed compares only sizes.
    // The entry is added before the notice, so Progress already includes it.
    if (std::ranges::find(_flushedToilets, Ref<Toilet>(toilet)) != _flushedToilets.end()) return;
    _flushedToilets.emplace_back(toilet);
    NotifyProgressChanged();
    CheckAllFlushed();
}

void ToiletActivatorOpenCondition::OnUrinaToiletFlushed(UrinaToilet& urinal) {
    if (std::ranges::find(_flushedUrinaToilets, Ref<UrinaToilet>(urinal)) != _flushedUrinaToilets.end()) return;
    _flushedUrinaToilets.emplace_back(urinal);
    NotifyProgressChanged();
    CheckAllFlushed();
}

void ToiletActivatorOpenCondition::CheckAllFlushed() {
    // Each kind must be complete by itself; a club without urinals passes that half, as 0 < 0 is
    // false.
    if (_flushedToilets.size() < _toilets.size() || _flushedUrinaToilets.size() < _urinaToilets.size()) return;
    Unsubscribe();
    OpenTaskItem();
}

void ToiletActivatorOpenCondition::Unsubscribe() {
    // Reached from both CheckAllFlushed and OnDestroy, so the flag makes a second call do nothing.
    if (!_isSubscribed) return;
    _isSubscribed = false;
    for (const Ref<Toilet>& toilet : _toilets) {
        if (toilet) toilet->OnFlush.Remove(this, &ToiletActivatorOpenCondition::OnToiletFlushed);
    }
    for (const Ref<UrinaToilet>& urinal : _urinaToilets) {
        if (urinal) urinal->OnFlush.Remove(this, &ToiletActivatorOpenCondition::OnUrinaToiletFlushed);
    }
}

void ToiletActivatorOpenCondition::OnDestroy() {
    Unsubscribe();
    TaskItemOpenCondition::OnDestroy();
}

}  // namespace fernwick
