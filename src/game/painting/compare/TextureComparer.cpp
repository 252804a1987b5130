/*
 * Measures painted share as the mask pixels that the paint has reached, divided by the mask's
 * pixels, which are counted once on construction. Update asks for a read-back when idle, OnRead
 * starts the job when the pixels arrive, and a later Update collects the count. Both counts use
 * the same counter, so it has to be emptied before another job starts.
 */
#include "game/painting/compare/TextureComparer.h"

namespace fernwick {

namespace {
constexpr int PixelsPerBatch = 256;
}  // namespace

BaseTextureComparer::BaseTextureComparer(Asset<Texture> target, Asset<RenderTexture> current,
                                         ComparableChannel channelTarget, ComparableChannel channelCurrent,
                                         float maxSimilarity)
    : _target(std::move(target)),
      _current(std::move(current)),
      _channelTarget(channelTarget),
      _channelCurrent(channelCurrent),
      _maxSimilarity(maxSimilarity) {
    if (!_target->HasPixels() || _target->Format() == TextureFormat::Words || _target->MipCount() > 1) {
        throw std::invalid_argument(
            "The texture provided for comparison (" + _target->Name() +
            ") must be an 8-bit uncompressed texture with one or four channels, without mipmaps");
    }
    Jobs::ParallelForRanges(Length(), PixelsPerBatch, NonEmptyPixelsCountJob{Target(), &_counter}).Complete();
    _nonEmptyPixelsCount = _counter.Take();
}

float BaseTextureComparer::Similarity() const {
    // With a _maxSimilarity of 0.8, a measured 0.4 reads as 0.5, and 0.8 or more as 1.
    const float scaled = _similarity / _maxSimilarity;
    return std::isnan(scaled) ? scaled : Clamp(scaled, 0.0f, 1.0f);
}

void BaseTextureComparer::Update() {
    if (_state == State::Idle) {
        RequestTest();
    } else if (const std::optional<float> result = TryCompleteCompareTextures()) {
        _similarity = *result;
    }
}

std::optional<float> BaseTextureComparer::TryCompleteCompareTextures() {
    if (_state != State::Comparing || !_compareHandle.IsCompleted()) return std::nullopt;
    _compareHandle.Complete();
    _latestPixels = {};
    _state = State::Idle;
    // A change marked during a measurement owes two results, as the pixels under way may be older
    // than it: this one leaves 1, and the next clears it.
    _resultsOwed = Max(_resultsOwed - 1, 0);
    return static_cast<float>(_counter.Take()) / static_cast<float>(_nonEmptyPixelsCount);
}

void BaseTextureComparer::Cancel() {
    // The workers use both the counter and the pixels, so the job has to end before either is
    // cleared.
    _compareHandle.Complete();
    _counter.Take();
    _latestPixels = {};
    _state = State::Idle;
    _resultsOwed = 0;
    ++_cancellations;
}

void BaseTextureComparer::ResetSimilarity() {
    Cancel();
    _similarity = 0;
}

void BaseTextureComparer::RequestTest() {
    _state = State::Reading;
    ReadPixels([self = Ref(this), cancellations = _cancellations](Bitmap pixels) {
        // The read-back may arrive after the comparer is gone or the measurement was cancelled; a
        // changed count marks it as stale.
        if (self && self->_cancellations == cancellations) self->OnRead(std::move(pixels));
    });
}

void BaseTextureComparer::OnRead(Bitmap pixels) {
    if (pixels.bytes.empty()) {
        Log::Error("Error while reading texture");
        Cancel();
        return;
    }
    // Stored before scheduling, because the job keeps a raw pointer into these bytes.
    _latestPixels = std::move(pixels);
    _compareHandle = ScheduleCompareTextures(_latestPixels);
    _state = State::Comparing;
    Jobs::Kick();
}

JobHandle BaseTextureComparer::ScheduleCompareTextures(const Bitmap& current) {
    const CalculateDifferencesJob job{{current, _channelCurrent}, Target(), &_counter};
    return Jobs::ParallelForRanges(Length(), PixelsPerBatch, job);
}

}  // namespace fernwick
