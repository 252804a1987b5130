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

    /// Binds every clip that the slots hold and makes room in `events` for all of theirs, so that a clip played for the
    /// first time later in the evening costs nothing. The first update does it if nothing has before.
    void Bind(std::vector<FiredEvent>& events);
    bool IsBound() const { return _bound; }
    /// Moves every layer on and, when asked, mixes the pose, without touching the scene. Gives the motion of the root.
    RootMotion Advance(float seconds, std::vector<FiredEvent>& events, bool mixPose = true);

    /// Puts a copy of the layers in the round, for a worker to move on by `seconds` and mix the pose that they come to
    /// ahead of the update, into a pose of the copy's own. The update takes that pose if its own layers play just what
    /// the copy's did, and mixes its own otherwise, so that whatever changes the animator in between is never lost.
    /// Stays out of the round while a worker is still in a pose that an update went on without.
    void MixAhead(float seconds, AheadMixes& mixes);
    /// The worker's part of it. It reads only the copy, the clips and their bindings, and writes the copy's pose.
    void RunMixAhead();
    /// Lets go of the pose mixed ahead. A worker in the middle of it is left to finish it, for nobody.
    void DropMixAhead();

    bool warnOfLooseTracks = true;

private:
    std::span<const int> ChannelsOf(int slot);
    void CollectEvents(const ClipStep& step, std::vector<FiredEvent>& events) const;
    /// Mixes what the layers played in their latest update into `mixer`. Reads only the clips and the bindings besides,
    /// so that a worker may run it.
    void Mix(std::span<const Layer> layers, PoseMixer& mixer) const;
    /// True if the mixer now holds a pose mixed ahead from the very steps that the layers took since.
    bool TakeMixAhead();
    /// Waits for a worker that is still in the copy, before whatever it reads changes or goes.
    void WaitForMixAhead();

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
    bool _bound = false;                    ///< Whether the slots' clips have been bound.
    std::vector<Layer> _layers;
    AnimatedObjects _objects;

    /// The copy that a worker moves on and mixes ahead of the update.
    struct Ahead {
        std::vector<float> parameters;
        std::vector<Layer> layers;
        PoseMixer mixer;  ///< Traded with the animator's own when the update takes the pose.
        float seconds = 0;
        std::atomic<int>* state = nullptr;  ///< In the round, or abandoned to a worker, until that is over.
        bool abandoned = false;
    } _ahead;
};

}  // namespace engine
