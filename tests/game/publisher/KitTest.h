#pragma once

#include "engine/platform/Preferences.h"
#include "game/publisher/Orsway.h"
#include "game/publisher/OrswayConfig.h"
#include "game/publisher/OrswayKeys.h"
#include "game/publisher/OrswayManager.h"
#include "support/EngineTest.h"

namespace fernwick {

using namespace engine;
using Texts = std::vector<std::string>;

/// Runs the real kit, and reads what it sent from the local providers' journal.
class KitTest : public test::EngineTest {
protected:
    KitTest();

    static OrswayManager& Kit() { return OrswayManager::Instance(); }

    /// Replaces the document that ships with the game.
    void Ship(std::string_view document) const;
    /// Starts the kit, and runs until it is initialised and has sent what it had queued.
    static void StartKit();
    /// Quits and starts the engine, with an empty journal.
    void NextRun();
    /// Runs frames a moment apart, for what waits on the network. False after five true seconds.
    static bool RunWithNetworkUntil(const std::function<bool()>& condition);
    /// Lets time pass in a single frame.
    static void Skip(double seconds) { Engine::Current().Step(seconds); }
    /// Taps the middle of the object at this path below a root.
    static void Tap(const SceneObject& root, std::string_view path);

    static std::vector<Data> Journal(std::string_view channel, std::string_view name);
    static std::vector<Data> Records(std::string_view eventName);
    static Texts Contexts(std::string_view eventName);
    static Texts EventNames(std::string_view prefix = {});
};

}  // namespace fernwick
