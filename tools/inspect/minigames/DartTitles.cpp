#include <ranges>

#include <CLI/CLI.hpp>

#include "engine/base/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "game/minigames/darts/DartsLogic.h"
#include "inspect/frame/Command.h"
#include "inspect/frame/ScratchEngine.h"

namespace inspect {

using namespace engine;

namespace {

/// Places the numbers of a dart board's segments round it, each over its own segment, shuffles their values once, and
/// prints both for the board's prefab: the board as it hangs in the club, its template label and its centre give the
/// ring and where it starts.
struct DartTitles {
    void Run() const {
        const ScratchEngine scratch;
        Scenes::LoadProject();
        Scenes::LoadNow(scene);
        const Ref<SceneObject> board = Scenes::Find(path);
        const Ref<fernwick::DartsLogic> logic = board ? board->GetComponent<fernwick::DartsLogic>() : nullptr;
        if (!logic) throw std::invalid_argument(fmt::format("{} is no dart board of {}", path, scene));
        RandomGenerator random(seed);
        const std::vector<fernwick::DartsLogic::Title> titles = logic->CreatePointTitles(random);
        fmt::print("\"pointSegments\": [{}]\n",
                   fmt::join(titles | std::views::transform(&fernwick::DartsLogic::Title::value), ", "));
        for (size_t k = 0; k < titles.size(); ++k) {
            const Vec3 at = titles[k].position;
            // A label's place on its canvas is its rectangle's; the depth is the template's own.
            fmt::print(
                "\"Title{}\": {{\"prefab\": \"{}\", \"components\": {{\"RectTransform\": {{\"position\": "
                "[{:.1f}, {:.1f}]}}, \"Text\": {{\"text\": \"{}\"}}}}}},\n",
                k, label, at.x, at.y, titles[k].value);
        }
    }

    std::string path = "Minigames/Darts/Board";
    std::string scene = "MainScene";
    std::string label = "prefabs/minigames/dart_board#title";
    uint64_t seed = 20;
};

Command::Run Prepare(CLI::App& app) {
    auto arguments = std::make_shared<DartTitles>();
    app.add_option("board", arguments->path, "The board's place in the scene");
    app.add_option("--scene", arguments->scene, "Its name, as in content/scenes");
    app.add_option("--label", arguments->label, "The prefab of one number");
    app.add_option("--seed", arguments->seed, "Of the shuffle of the values");
    return [arguments] { arguments->Run(); };
}

const bool Registered = Register({"dart-titles", "Prints a dart board's segment numbers and values", Prepare});

}  // namespace
}  // namespace inspect
