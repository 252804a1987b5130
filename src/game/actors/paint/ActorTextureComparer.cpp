/*
 * Measures how near a paint texture is to a target picture, over several calls of `Update`.
 * `RequestUpdate` only sets a flag; `Update` then starts a read-back, `OnRead` takes the pixels
 * and schedules the compare job, and a later `Update` turns the job's total into the similarity.
 * One read or one job is under way at a time, guarded by `_reading` and `_comparing`. The job
 * borrows `_latestPixels`, so nothing may replace them before the handle completes.
 */
#include "game/actors/paint/ActorTextureComparer.h"

namespace fernwick {

namespace {
constexpr int PixelsPerBatch = 256;
}  // namespace

ActorTextureComparer::ActorTextureComparer(Asset<Texture> targetTexture, Asset<RenderTexture> currentRenderTexture,
                                           ComparableChannel compareChannel, float maxSimilarity)
    : _target(std::move(targetTexture)),
      _current(std::move(currentRenderTexture)),
      _compareChannel(compareChannel),
      _maxSimilarity(maxSimilarity) {
    // The job reads the target's pixels on the processor, and the division by 255 holds only for
    // 8-bit channels.
    if (!_target->HasPixels() || _target->Format() == TextureFormat::Words || _target->MipCount() > 1) {
        throw std::invalid_argument(
            "The texture provided for comparison (" + _target->Name() +
            ") must be an 8-bit uncompressed texture with one or four channels, without mipmaps");
    }
    // Pixels are compared one for one, so a target of another size would be read past its end.
    if (_target->Width() != _current->Width() || _target->Height() != _current->Height()) {
        throw std::invalid_argument("The texture provided for comparison (" + _target->Name() + ") is " +
                                    std::to_string(_target->Width()) + "x" + std::to_string(_target->Height()) +
                                    ", and the paint " + std::to_string(_current->Width()) + "x" +
                                    std::to_string(_current->Height()));
    }
}

void ActorTextureComparer::Update() {
    if (_comparing) {
        if (!_compareHandle.IsCompleted()) return;
        // This call only collects the result; a request made meanwhile stays in the flag and
        // starts with the next call.
        _similarity = CalculateSimilarity();
        return;
    }
    if (!_updateWanted || _reading) return;
    // Cleared before the read begins, so that a request arriving during the read earns another
    // measurement.
    _updateWanted = false;
    _reading = true;
    _current->ReadAsync(0, [self = Ref(this), cancellations = _cancellations](Bitmap pixels) {
        // A reset raises the count, say from 0 to 1, so a read begun under 0 is dropped here and
        // cannot clear the `_reading` of a newer one.
        if (self && self->_cancellations == cancellations) self->OnRead(std::move(pixels));
    });
}

void ActorTextureComparer::OnRead(Bitmap pixels) {
    _reading = false;
    // A failed read keeps the previous similarity and is not tried again until the next request.
    if (pixels.bytes.empty()) {
        Log::Error("Error while reading texture");
        return;
    }
    _latestPixels = std::move(pixels);
    _compareHandle = ScheduleCompareTextures(_latestPixels, _target->Pixels());
    _comparing = true;
    Jobs::Kick();
}

JobHandle ActorTextureComparer::ScheduleCompareTextures(const Bitmap& current, const Bitmap& target) {
    // The paint has four channels; `SingleChannel` stands for its red.
    const ComparableChannel channel =
        _compareChannel == ComparableChannel::SingleChannel ? ComparableChannel::R : _compareChannel;
    const ActorCalculateDifferencesDeltaJob job{{current, channel}, {target, channel}, &_counter};
    return Jobs::ParallelForRanges(_target->Width() * _target->Height(), PixelsPerBatch, job);
}

float ActorTextureComparer::CalculateSimilarity() {
    _compareHandle.Complete();
    _comparing = false;
    _latestPixels = {};
    const double total = _counter.Take();
    const double pixels = double(_target->Width()) * _target->Height();
    // For a 2x2 texture with one pixel off by 255 and the rest equal, this is 1 - 255 / (4 * 255)
    // = 0.75.
    return static_cast<float>(1.0 - total / (pixels * 255.0));
}

void ActorTextureComparer::ResetSimilarity() {
    // The workers must be done before the counter is emptied and the pixels they read are
    // released.
    _compareHandle.Complete();
    _counter.Take();
    _comparing = false;
    _reading = false;
    _updateWanted = false;
    _latestPixels = {};
    ++_cancellations;
    _similarity = 0;
}

}  // namespace fernwick
