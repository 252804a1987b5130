#pragma once

#include "engine/render/texture/RenderTexture.h"
#include "game/painting/compare/CompareJobs.h"

namespace fernwick {

/// Adds up how far each pixel of the paint lies from the target, in one channel.
struct ActorCalculateDifferencesDeltaJob {
    ChannelView currentTexture;
    ChannelView targetTexture;
    NativePerThreadCounter* counter;

    void operator()(int begin, int end) const {
        int total = 0;
        for (int pixel = begin; pixel < end; ++pixel) total += std::abs(currentTexture[pixel] - targetTexture[pixel]);
        counter->Add(total);
    }
};

/// Measures how near a body's paint has come to a target picture: 1 when they match, 0 when every pixel is as far
/// off as it can be. It never waits for the graphics device: `RequestUpdate` asks for a measurement, and `Update` in
/// later frames reads the paint back, compares it on the workers, and keeps the result.
class ActorTextureComparer final : public Object {
public:
    /// Throws std::invalid_argument for a target that is not a plain picture without mipmaps, or not of the paint's
    /// size. A target with several channels is read in the asked one, and in red for `SingleChannel`.
    ActorTextureComparer(Asset<Texture> targetTexture, Asset<RenderTexture> currentRenderTexture,
                         ComparableChannel compareChannel, float maxSimilarity);
    ~ActorTextureComparer() override { _compareHandle.Complete(); }

    /// In 0..1.
    float Similarity() const { return Clamp(_similarity / _maxSimilarity, 0.0f, 1.0f); }

    void RequestUpdate() { _updateWanted = true; }
    void Update();
    /// The job is complete; the share of the largest possible difference that is left.
    float CalculateSimilarity();
    /// Forgets the measurement under way and the last result.
    void ResetSimilarity();

private:
    void OnRead(Bitmap pixels);
    /// Both must outlive the job.
    JobHandle ScheduleCompareTextures(const Bitmap& current, const Bitmap& target);

    Asset<Texture> _target;
    Asset<RenderTexture> _current;
    ComparableChannel _compareChannel;
    float _maxSimilarity;

    bool _updateWanted = false;
    bool _reading = false;
    int _cancellations = 0;
    float _similarity = 0;
    Bitmap _latestPixels;
    bool _comparing = false;
    JobHandle _compareHandle;
    NativePerThreadCounter _counter;
};

}  // namespace fernwick
