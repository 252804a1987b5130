#pragma once

#include "engine/render/texture/RenderTexture.h"
#include "game/painting/compare/CompareJobs.h"

namespace fernwick {

/// Measures how much of a mask has been painted, without ever waiting for the graphics device. Its owner steps it
/// through a cycle: ask for the pixels, compare them on the workers when they arrive, collect the result.
/// The mask is read in place, so it must not change while a comparer uses it.
class BaseTextureComparer : public Object {
public:
    /// Throws std::invalid_argument for a mask that is not a plain picture without mipmaps.
    BaseTextureComparer(Asset<Texture> target, Asset<RenderTexture> current,
                        ComparableChannel channelTarget = ComparableChannel::R,
                        ComparableChannel channelCurrent = ComparableChannel::R, float maxSimilarity = 1);
    ~BaseTextureComparer() override { _compareHandle.Complete(); }

    /// The painted share of the mask at the last result, in 0..1; not a number if the mask is empty.
    float Similarity() const;

    /// One step of the cycle.
    void Update();
    /// The result of a finished comparison, for a caller that drives the cycle itself. It is not stored.
    std::optional<float> TryCompleteCompareTextures();

    /// Notes that the paint has changed. It is then outdated until a measurement begun after this is collected.
    void MarkOutdated() { _resultsOwed = _state == State::Idle ? 1 : 2; }
    bool IsOutdated() const { return _resultsOwed > 0; }

    /// Drops the measurement that is under way, and keeps the last result.
    void Cancel();
    /// Drops both.
    void ResetSimilarity();

protected:
    virtual int Layer() const { return 0; }
    /// Starts the read-back. An empty bitmap stands for one that failed.
    virtual void ReadPixels(std::function<void(Bitmap)> onRead) { _current->ReadAsync(Layer(), std::move(onRead)); }

private:
    enum class State { Idle, Reading, Comparing };

    void RequestTest();
    void OnRead(Bitmap pixels);
    /// Counts on the workers where the paint has reached the mask. The pixels must outlive the job.
    JobHandle ScheduleCompareTextures(const Bitmap& current);
    ChannelView Target() const { return {_target->Pixels(), _channelTarget}; }
    int Length() const { return _target->Width() * _target->Height(); }

    Asset<Texture> _target;
    Asset<RenderTexture> _current;
    ComparableChannel _channelTarget;
    ComparableChannel _channelCurrent;
    float _maxSimilarity;
    int _nonEmptyPixelsCount = 0;

    State _state = State::Idle;
    int _cancellations = 0;
    int _resultsOwed = 0;
    float _similarity = 0;
    Bitmap _latestPixels;
    JobHandle _compareHandle;
    NativePerThreadCounter _counter;
};

/// Compares with a whole texture.
class DefaultTextureComparer final : public BaseTextureComparer {
public:
    using BaseTextureComparer::BaseTextureComparer;
};

/// Compares with one layer of a texture array.
class TextureArrayComparer final : public BaseTextureComparer {
public:
    using BaseTextureComparer::BaseTextureComparer;

    int TextureArrayIndex() const { return _textureArrayIndex; }
    void SetTextureArrayIndex(int index) { _textureArrayIndex = index; }

private:
    int Layer() const override { return _textureArrayIndex; }

    int _textureArrayIndex = 0;
};

}  // namespace fernwick
