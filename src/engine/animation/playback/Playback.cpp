/*
 * Plays a controller on a tree of objects: each update moves the layers on, gathers events and
 * root motion from their steps, and leaves a pose in the mixer of `_objects`. That pose is mixed
 * on the spot or taken from `_ahead`, a second set of layers, parameters and mixer that a worker
 * runs. Both sets read the same slots and bindings, so these may change only once the worker is
 * out.
 */
#include "engine/animation/playback/Playback.h"

#include <bit>

#include "engine/animation/playback/AheadMixes.h"
#include "engine/base/Log.h"

namespace engine {

Playback::Playback(SceneObject& root, Asset<AnimatorController> controller)
    : _controller(std::move(controller)),
      _parameters(_controller->InitialParameters()),
      _slots(_controller->slots),
      _channels(_slots.size()),
      _objects(root, *_controller, _parameters) {
    // The copy's players keep a span over this vector, so it gets its full size before they are
    // made and is afterwards only written in place.
    _ahead.parameters = _parameters;
    for (const AnimatorLayer& layer : _controller->layers) {
        _layers.push_back({LayerPlayer(layer, _parameters, _slots), _layers.empty() ? 1 : layer.weight});
        _ahead.layers.push_back({LayerPlayer(layer, _ahead.parameters, _slots), 0});
    }
}

Playback::~Playback() { WaitForMixAhead(); }

bool Playback::Override(std::string_view slot, const Asset<AnimationClip>& clip) {
    // The mix ahead reads the slots and their bindings, and may have played the clip that goes.
    WaitForMixAhead();
    bool found = false;
    for (size_t i = 0; i < _slots.size(); ++i) {
        if (_slots[i].name != slot) continue;
        found = true;
        const Asset<AnimationClip>& chosen = clip ? clip : _controller->slots[i].clip;
        if (std::exchange(_slots[i].clip, chosen) == chosen) continue;
        // Otherwise `ChannelsOf` would go on returning the old clip's channels. The old binding
        // stays in `_bindings`, ready for when that clip comes back.
        _channels[i] = nullptr;
        if (_bound && chosen) ChannelsOf(static_cast<int>(i));
    }
    return found;
}

Asset<AnimationClip> Playback::ClipIn(std::string_view slot) const {
    const auto found = std::ranges::find(_slots, slot, &ClipSlot::name);
    return found == _slots.end() ? nullptr : found->clip;
}

void Playback::Bind(std::vector<FiredEvent>& events) {
    if (std::exchange(_bound, true)) return;
    size_t eventCount = 0;
    for (size_t slot = 0; slot < _slots.size(); ++slot) {
        if (!_slots[slot].clip) continue;
        ChannelsOf(static_cast<int>(slot));
        eventCount += _slots[slot].clip->events.size();
    }
    events.reserve(eventCount);
    _objects.FindBranches();
}

RootMotion Playback::Advance(float seconds, std::vector<FiredEvent>& events, bool mixPose) {
    Bind(events);
    RootMotion root;
    for (size_t index = 0; index < _layers.size(); ++index) {
        const std::span<const ClipStep> steps = _layers[index].player.Advance(seconds);
        const float weight = index == 0 ? 1 : _layers[index].weight;
        // A layer without weight has still been moved on, so its time is right when the weight
        // returns, but it fires no events.
        if (weight <= 0 || steps.empty()) continue;

        for (const ClipStep& step : steps) {
            const AnimationClip& clip = *_slots[step.slot].clip;
            if (step.leads) CollectEvents(step, events);
            if (step.weight <= 0 || index > 0) continue;
            const RootMotion way = clip.RootMotionBetween(step.from, step.to);
            root.position += way.position * step.weight;
            root.yaw += way.yaw * step.weight;
        }
    }
    // Has to follow the loop, since the steps just taken are what the mix ahead is compared with.
    // It is asked even when `mixPose` is false.
    if (!TakeMixAhead() && mixPose) Mix(_layers, _objects.Mixer());
    return root;
}

void Playback::MixAhead(float seconds, AheadMixes& mixes) {
    // The first update binds the clips, which only the main thread may do.
    DropMixAhead();
    // State that is still set after the drop means that a worker is in the copy, so nothing in it
    // may be written.
    if (!_bound || _ahead.state) return;
    // Its channels grow only as clips are bound, on this thread and with no worker in the copy.
    if (_ahead.mixer.ChannelCount() != _objects.Mixer().ChannelCount()) _ahead.mixer = _objects.Mixer();
    std::ranges::copy(_parameters, _ahead.parameters.begin());
    for (size_t index = 0; index < _layers.size(); ++index) {
        _ahead.layers[index].player.Follow(_layers[index].player);
        _ahead.layers[index].weight = _layers[index].weight;
    }
    _ahead.seconds = seconds;
    _ahead.state = mixes.Add(*this);
}

void Playback::RunMixAhead() {
    for (Layer& layer : _ahead.layers) layer.player.Advance(_ahead.seconds);
    Mix(_ahead.layers, _ahead.mixer);
}

void Playback::DropMixAhead() {
    if (!_ahead.state) return;
    // A mix already abandoned is only asked whether its worker has left; otherwise the attempt to
    // take it decides. While the worker is still inside, `state` is kept, so that a later call can
    // ask again.
    if (_ahead.abandoned ? AheadMixes::Release(*_ahead.state, false)
                         : AheadMixes::Take(*_ahead.state) != AheadMixes::Took::Abandoned) {
        _ahead.state = nullptr;
        _ahead.abandoned = false;
    } else {
        _ahead.abandoned = true;
    }
}

void Playback::WaitForMixAhead() {
    DropMixAhead();
    if (!_ahead.state) return;
    AheadMixes::Release(*std::exchange(_ahead.state, nullptr), true);
    _ahead.abandoned = false;
}

bool Playback::TakeMixAhead() {
    if (!_ahead.state || _ahead.abandoned) return false;
    const AheadMixes::Took took = AheadMixes::Take(*_ahead.state);
    if (took == AheadMixes::Took::Abandoned) {
        _ahead.abandoned = true;
        return false;
    }
    // The copy is out of the round from here on, so a mismatch below costs only the mix, and the
    // next `MixAhead` can start afresh.
    _ahead.state = nullptr;
    if (took == AheadMixes::Took::Nothing) return false;
    // Bits are compared, so 0 and -0 count as different and the pose is mixed anew. `leads` and
    // `starts` are left out because they bear on events, not on the pose.
    const auto sameStep = [](const ClipStep& a, const ClipStep& b) {
        return a.slot == b.slot && std::bit_cast<uint64_t>(a.from) == std::bit_cast<uint64_t>(b.from) &&
               std::bit_cast<uint64_t>(a.to) == std::bit_cast<uint64_t>(b.to) &&
               std::bit_cast<uint32_t>(a.weight) == std::bit_cast<uint32_t>(b.weight);
    };
    for (size_t index = 0; index < _layers.size(); ++index) {
        const Layer& played = _layers[index];
        const Layer& ahead = _ahead.layers[index];
        if (index > 0 && std::bit_cast<uint32_t>(played.weight) != std::bit_cast<uint32_t>(ahead.weight)) return false;
        if (!std::ranges::equal(played.player.Steps(), ahead.player.Steps(), sameStep)) return false;
    }
    std::swap(_objects.Mixer(), _ahead.mixer);
    return true;
}

void Playback::Mix(std::span<const Layer> layers, PoseMixer& mixer) const {
    mixer.Begin();
    for (size_t index = 0; index < layers.size(); ++index) {
        const std::span<const ClipStep> steps = layers[index].player.Steps();
        const float weight = index == 0 ? 1 : layers[index].weight;
        if (weight <= 0 || steps.empty()) continue;

        for (const ClipStep& step : steps) {
            if (step.weight <= 0) continue;
            // Each clip that a slot holds was bound as it came in, or in the first update.
            const AnimationClip& clip = *_slots[step.slot].clip;
            // Whole rounds come off while the number is still a double, which keeps a long-running
            // loop precise: 2.25 gives 0.25, and -0.25, reached by playing backwards, gives 0.75.
            const double time = clip.loop ? step.to - std::floor(step.to) : step.to;
            mixer.AddClip(clip, _channels[step.slot]->channels, float(time) * clip.length, step.weight);
        }
        if (_controller->layers[index].additive) {
            mixer.AddLayer(weight, _objects.Mask(index));
        } else {
            mixer.OverrideLayer(weight, _objects.Mask(index));
        }
    }
}

std::span<const int> Playback::ChannelsOf(int slot) {
    if (const Binding* bound = _channels[slot]) return bound->channels;

    const Asset<AnimationClip>& clip = _slots[slot].clip;
    // Map nodes stay put as the map grows, so `_channels` can point into them. The binding holds
    // its clip, which keeps the address used as the key from being reused.
    auto [found, fresh] = _bindings.try_emplace(clip.get());
    _channels[slot] = &found->second;
    if (!fresh) return found->second.channels;
    // Clips made in code are laid out for sampling as they are first played; a file's are as it is read.
    clip->Pack();
    found->second = {clip, _objects.Bind(*clip)};
    const std::vector<int>& channels = found->second.channels;
    const auto loose = std::ranges::find(channels, PoseMixer::NoChannel);
    if (warnOfLooseTracks && loose != channels.end()) {
        const Track& track = clip->tracks[loose - channels.begin()];
        Log::Warning("The clip {} moves {} {}, which {} does not have", clip->name, track.object, track.property,
                     _objects.Find(Track::Self)->Path());
    }
    return channels;
}

// Steps share their ends, and each owns only the later one: so no event is fired twice or missed.
void Playback::CollectEvents(const ClipStep& step, std::vector<FiredEvent>& events) const {
    const Asset<AnimationClip>& clip = _slots[step.slot].clip;
    if (clip->events.empty()) return;

    const double earlier = Min(step.from, step.to);
    const double later = Max(step.from, step.to);
    const double lastRound = clip->loop ? std::floor(later) : 0;
    // A looping step may span several rounds: from 0.75 to 2.25, an event halfway through the clip
    // is tried at 0.5, 1.5 and 2.5, and fires at 1.5 alone.
    for (double round = clip->loop ? std::floor(earlier) : 0; round <= lastRound; ++round) {
        for (const AnimationEvent& event : clip->events) {
            // An event set past the end counts as at the end, and in a clip without length it
            // falls at the start of the round.
            const double at = round + (clip->length > 0 ? Min(double(event.time) / clip->length, 1) : 0);
            if (at >= earlier && at <= later && (at != step.from || step.starts)) events.push_back({clip, &event});
        }
    }
}

}  // namespace engine
