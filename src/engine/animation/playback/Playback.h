#pragma once

#include <unordered_map>

#include "engine/animation/playback/AnimatedObjects.h"
#include "engine/animation/playback/LayerPlayer.h"

namespace engine {

class AheadMixes;

/// One controller being played on one tree of objects: everything that an `Animator` starts afresh when it is given
/// another controller.
class Playback {
public:
    /// The clip is held, since whoever hears of an event may swap it out.
    struct FiredEvent {
        Asset<AnimationClip> clip;
        const AnimationEvent* event;
    };
    struct Layer {
        LayerPlayer player;
        float weight;
    };

    Playback(SceneObject& root, Asset<AnimatorController> controller);
    Playback(const Playback&) = delete;
    ~Playback();

    const AnimatorController& Controller() const { return *_controller; }
    std::span<float> Parameters() { return _parameters; }
    std::vector<Layer>& Layers() { return _layers; }
    AnimatedObjects& Objects() { return _objects; }

    /// Null brings back the controller's own clip. False if there is no slot of that name.
    bool Override(std::string_view slot, const Asset<AnimationClip>& clip);
    Asset<AnimationClip> ClipIn(std::string_view slot) const;

    /// Moves every layer on and, when asked, mixes the pose, without touching the scene. Gives the motion of the root.
    RootMotion Advance(float seconds, std::vector<FiredEvent>& events, bool mixPose = true);

    /// Puts a copy of the layers in the round, for a worker to move on by `seconds` and mix the pose that they come to
    /// ahead of the update. The update takes that pose if its own layers play just what the copy's did, and mixes its
    /// own otherwise, so that whatever changes the animator in between is never lost.
    void MixAhead(float seconds, AheadMixes& mixes);
    /// The worker's part of it. It reads only the copy, the clips, their bindings and the mixer.
    void RunMixAhead();
    /// Lets go of the pose mixed ahead, waiting for the worker that mixes it if there is one.
    void DropMixAhead();

    bool warnOfLooseTracks = true;

private:
    std::span<const int> ChannelsOf(int slot);
    void CollectEvents(const ClipStep& step, std::vector<FiredEvent>& events) const;
    /// Mixes what the layers played in their latest update. Reads only the clips, the bindings and the mixer, so that a
    /// worker may run it.
    void Mix(std::span<const Layer> layers);
    /// True if the mixer holds a pose mixed ahead from the very steps that the layers took since.
    bool TakeMixAhead();

    Asset<AnimatorController> _controller;
    std::vector<float> _parameters;
    std::vector<ClipSlot> _slots;
    /// The channels of each track of a clip. Guests swap clips in and out of their slots all evening, so each clip is
    /// bound once and kept, with the clip itself, for as long as the playback lasts.
    struct Binding {
        Asset<AnimationClip> clip;
        std::vector<int> channels;
    };
    std::unordered_map<const AnimationClip*, Binding> _bindings;
    std::vector<const Binding*> _channels;  ///< For each slot, once it has been bound.
    bool _bound = false;                    ///< Whether the first update has bound the slots' clips.
    std::vector<Layer> _layers;
    AnimatedObjects _objects;

    /// The copy that a worker moves on and mixes ahead of the update.
    struct Ahead {
        std::vector<float> parameters;
        std::vector<Layer> layers;
        float seconds = 0;
        std::atomic<int>* state = nullptr;  ///< In the round, while it is in one.
    } _ahead;
};

}  // namespace engine
