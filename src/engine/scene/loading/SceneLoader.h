#pragma once

#include "engine/platform/Memory.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/System.h"

namespace engine {

/// The work behind `Scenes`.
class SceneLoader final : public System {
public:
    void Start(std::string_view firstScene);
    void LoadProject();
    void LoadNow(std::string_view name);
    std::shared_ptr<const SceneLoad> Request(std::string_view name, int framesToWait);
    /// The engine calls this as the last thing in a frame.
    void ApplyPendingChange();
    /// Whether the scene will be replaced at the end of this frame.
    bool ChangesAfterThisFrame() const { return _pending && _pending->framesLeft == 0; }

    const std::string& ActiveName() const { return _activeName; }

    Event<> OnLoaded;

private:
    struct Pending {
        std::string name;
        int framesLeft;
        std::shared_ptr<SceneLoad> load;
    };

    void Replace(std::string name);
    static void Populate(const Prefab& scene, bool persistent);
    void CloseRoomAfterFirstFrames();

    std::string _activeName;
    std::optional<Pending> _pending;
    /// The room that the last scene was built in, kept through its first frames, and how many are still to run.
    std::optional<Memory::HeapRoom> _room;
    int _roomFramesLeft = 0;
};

}  // namespace engine
