#pragma once

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "support/ExpectedError.h"
#include "support/TemporaryFolder.h"

namespace engine::test {

/// A fresh, empty engine without a window, on the manual clock at 60 frames a second, with a fixed seed and a data
/// folder of its own.
class EngineTest : public testing::Test {
protected:
    EngineTest() { Restart(); }

    /// Quits and starts again. The data folder and the test's own content stay.
    void Restart();
    void Quit() { _engine.reset(); }

    /// Instantiates an object written as in a prefab file.
    static SceneObject& Spawn(std::string_view description, SceneObject* parent = nullptr);
    /// What refuses an object written as in a prefab file as it loads; nothing if it loads.
    static std::optional<std::string> SpawnRefusal(std::string_view description);
    /// Adds a file such as "prefabs/lamp.json" to the content, for this test only.
    void WriteContent(const std::filesystem::path& path, std::string_view text) const;
    std::filesystem::path DataFolder() const { return _folder.Path() / "data"; }

    static void RunFrames(int count = 1);
    /// Of real time, so it also ends while the game is paused.
    static void RunSeconds(float seconds);
    /// Runs frames until the condition holds; false if it still does not after `seconds`.
    [[nodiscard]] static bool RunUntil(const std::function<bool()>& condition, float seconds = 10);

private:
    TemporaryFolder _folder;
    std::optional<Engine> _engine;
};

}  // namespace engine::test
