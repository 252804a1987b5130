#pragma once

#include <string>
#include <string_view>

namespace fernwick {

/// Whether a scene has a floor under it, or is left open below for things that float or hang.
enum class Floor { Under, None };

/// A scene of a floor, whose top lies at nought unless `floor` leaves it out, and a "Services" object with what a hand
/// and the things it picks up need: coroutines, the per-frame updates, sound, the hands and what they last held.
/// `services` adds to the services' components and `children` adds objects beside the two; each is the inside of a JSON
/// object, and may be empty.
inline std::string HandScene(std::string_view services, std::string_view children = {}, Floor floor = Floor::Under) {
    std::string scene = R"({"children": {)";
    if (floor == Floor::Under) {
        scene += R"(
        "Floor": {"position": [0, -0.5, 0], "components": {"BoxCollider": {"size": [40, 1, 40]}}},)";
    }
    scene += R"(
        "Services": {"components": {
            "CoroutineRunner": {}, "CoroutineRunnerInstaller": {"coroutineRunner": "."},
            "PersistentUpdateService": {}, "PersistentUpdateServiceInstaller": {"persistentUpdateService": "."},
            "MiddlewareAudioService": {}, "AudioManagerInstaller": {},
            "HandsGrabber": {"attachPoint": "."}, "HandsColliders": {},
            "VRCoreInstaller": {"handsGrabber": ".", "handsColliders": "."},
            "GrabHistory": {}, "GrabHistoryInstaller": {"grabHistory": "."})";
    if (!services.empty()) scene.append(",").append(services);
    scene += "}}";
    if (!children.empty()) scene.append(",").append(children);
    return scene + "}}";
}

}  // namespace fernwick
