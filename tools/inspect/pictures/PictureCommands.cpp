/*
 * Turns the command lines of clip, shot and sheet into calls of MakeFilmStrip, TakeShot and
 * MakeContactSheet, and saves each result as a PNG. The Prepare functions bind options to the
 * fields of an arguments struct and return a function that calls its Run later. Run first turns
 * the texts of places, angles and sizes into numbers and only then makes a ScratchEngine, so
 * malformed numbers are refused before an engine starts. The engine lives until the picture is
 * saved.
 */
#include <algorithm>
#include <charconv>

#include <CLI/CLI.hpp>

#include "engine/render/pipeline/Rendering.h"
#include "engine/scene/Scenes.h"
#include "inspect/frame/Command.h"
#include "inspect/frame/ScratchEngine.h"
#include "inspect/pictures/ContactSheet.h"
#include "inspect/pictures/FilmStrip.h"
#include "inspect/pictures/SceneShot.h"

namespace inspect {

using namespace engine;

namespace {

// Each side given by --size is held between 1 and this, so 0x9000 becomes 1x8192.
constexpr int LargestSide = 8192;

/// Reads "1,2.5,-3" or "1280x720".
template <class Vector>
Vector ParseNumbers(std::string_view text, char separator = ',') {
    Vector numbers;
    const char* next = text.data();
    const char* const end = next + text.size();
    for (int i = 0; i < Vector::length(); ++i) {
        // In "1280x720" the first number must stop at the x, which is then stepped over, and the
        // last must stop at the end of the text. So "1280x" and "1280x720x2" are both refused, as
        // is a space before a number, which from_chars does not skip.
        const auto [stop, error] = std::from_chars(next, end, numbers[i]);
        const bool last = i + 1 == Vector::length();
        if (error != std::errc() || (last ? stop != end : stop == end || *stop != separator)) {
            throw std::invalid_argument(
                fmt::format("\"{}\" should be {} numbers parted by '{}'", text, Vector::length(), separator));
        }
        next = stop + !last;
    }
    return numbers;
}

/// The meshes of a view, the most triangles first.
void PrintMeshes(const RenderStats& stats) {
    // The tallies are copied out to be sorted by triangles, while the names are only views, so
    // stats must outlive this list.
    std::vector<std::pair<std::string_view, DrawTally>> meshes(stats.byMesh.begin(), stats.byMesh.end());
    std::ranges::sort(meshes, std::greater{}, [](const auto& mesh) { return mesh.second.triangles; });
    for (const auto& [mesh, tally] : meshes) {
        fmt::print("  mesh {} draws={} triangles={}\n", mesh, tally.draws, tally.triangles);
    }
}

struct ShotArguments {
    void Run() {
        // The counts may differ only if one of the two is given at most once. The Min below then
        // repeats that one: with three places and one look, i runs over 0, 1 and 2 but the look
        // stays at index 0.
        if (looks.size() > 1 && places.size() > 1 && looks.size() != places.size()) {
            throw std::invalid_argument("Give one --look for each --at");
        }
        if (places.empty() && !looks.empty()) throw std::invalid_argument("--look needs --at");
        for (size_t i = 0; i < Max(places.size(), looks.size()); ++i) {
            const Vec2 look = looks.empty() ? Vec2() : ParseNumbers<Vec2>(looks[Min(i, looks.size() - 1)]);
            options.views.push_back({ParseNumbers<Vec3>(places[Min(i, places.size() - 1)]), look});
        }
        // Without --at the overlays stay on, whether or not --hud is given.
        options.overlays = hud || places.empty();
        // Several views share one picture, so each is smaller unless --size says otherwise.
        if (size.empty()) size = options.views.size() > 1 ? "960x540" : "1280x720";

        const ScratchEngine engine(glm::clamp(ParseNumbers<Vec2i>(size, 'x'), 1, LargestSide));
        // Both breakdowns need this counting, and it has to be on before the frames that it counts
        // are drawn.
        Rendering::CountDrawsByKind(kinds || meshes);
        Scenes::Start(scene);
        const Shot shot = TakeShot(options);
        shot.picture.SavePng(out);
        for (const RenderStats& stats : shot.stats) {
            fmt::print("draws={} triangles={}\n", stats.draws, stats.triangles);
            if (kinds) {
                for (const auto& [kind, tally] : stats.byKind) {
                    fmt::print("  {} draws={} triangles={}\n", kind, tally.draws, tally.triangles);
                }
            }
            if (meshes) PrintMeshes(stats);
        }
    }

    ShotOptions options;
    std::string scene, size, out;
    std::vector<std::string> places, looks;
    bool hud = false;
    bool kinds = false;
    bool meshes = false;
};

Command::Run PrepareShot(CLI::App& app) {
    // The options write into these fields when the command line is parsed, after this function has
    // returned. The pointer held by the lambda keeps them alive until then and through Run.
    const auto arguments = std::make_shared<ShotArguments>();
    app.add_option("--scene", arguments->scene, "Its name, as in content/scenes")->required();
    app.add_option("--at", arguments->places, "X,Y,Z of the eye; repeat it for more views")->allow_extra_args(false);
    app.add_option("--look", arguments->looks, "YAW,PITCH: 0 is north, 90 east; positive is down. Repeatable too")
        ->allow_extra_args(false);
    app.add_option("--fov", arguments->options.fieldOfView, "Degrees from bottom to top")
        ->check(CLI::Range(1.0, 170.0));
    app.add_option("--after", arguments->options.seconds, "Seconds to let the game run first");
    app.add_option("--size", arguments->size, "WxH of each view");
    app.add_flag("--hud", arguments->hud, "Keep the screen's overlays although --at is given");
    app.add_flag("--kinds", arguments->kinds, "Count the draws of each view by what asked for them, too");
    app.add_flag("--meshes", arguments->meshes, "Count them by mesh too, the most triangles first");
    app.add_option("--out", arguments->out, "The PNG file to write")->required();
    return [arguments] { arguments->Run(); };
}

/// The usual angles stay unless some are given.
void ReplaceAngles(std::vector<Vec2>& angles, const std::vector<std::string>& looks) {
    if (!looks.empty()) angles.clear();
    for (const std::string& look : looks) angles.push_back(ParseNumbers<Vec2>(look));
}

struct SheetArguments {
    void Run() {
        ReplaceAngles(options.angles, looks);
        const ScratchEngine engine;
        MakeContactSheet(options).SavePng(out);
    }

    SheetOptions options;
    std::vector<std::string> looks;
    std::string out;
};

Command::Run PrepareSheet(CLI::App& app) {
    const auto arguments = std::make_shared<SheetArguments>();
    SheetOptions& options = arguments->options;
    app.add_option("subjects", options.subjects, "Addresses of prefabs or models, or folders of them")->required();
    // An option that fills a vector goes on taking values by default, so a subject written after
    // --look 0,0 would be read as another angle. With extra arguments off, each --look takes one.
    app.add_option("--look", arguments->looks,
                   "YAW,PITCH of a view, in place of the usual three; 0,0 faces the +Z side")
        ->allow_extra_args(false);
    app.add_option("--focus", options.focus, "Fill the views with this object of each subject: Head");
    app.add_option("--radius", options.radius, "Metres to show around the focus");
    app.add_option("--lod", options.detailLevel, "The detail level to show")->check(CLI::NonNegativeNumber);
    app.add_option("--after", options.seconds, "Seconds to let particles and animation run first");
    app.add_flag("--club", options.club, "Light them as the hall does");
    app.add_option("--tile", options.tile, "Pixels along a side of each view")->check(CLI::Range(16, 2048));
    app.add_option("--columns", options.columns, "Subjects to a row");
    app.add_option("--out", arguments->out, "The PNG file to write")->required();
    return [arguments] { arguments->Run(); };
}

struct ClipArguments {
    void Run() {
        ReplaceAngles(options.angles, looks);
        const ScratchEngine engine;
        MakeFilmStrip(options).SavePng(out);
    }

    StripOptions options;
    std::vector<std::string> looks;
    std::string out;
};

Command::Run PrepareClip(CLI::App& app) {
    const auto arguments = std::make_shared<ClipArguments>();
    StripOptions& options = arguments->options;
    app.add_option("subject", options.subject, "The address of a prefab or model")->required();
    app.add_option("motions", options.motions, "States of its controller, or addresses of clips")->required();
    app.add_option("--look", arguments->looks, "YAW,PITCH of a view; repeat it for more rows")->allow_extra_args(false);
    // A motion that does not loop is divided into frames - 1 steps, so a single frame would divide
    // by zero.
    app.add_option("--frames", options.frames, "Pictures to a row")->check(CLI::Range(2, 64));
    app.add_option("--tile", options.tile, "Pixels along a side of each")->check(CLI::Range(16, 1024));
    app.add_option("--out", arguments->out, "The PNG file to write")->required();
    return [arguments] { arguments->Run(); };
}

// The commands are registered as a side effect of setting up this constant. Each && goes on to the
// next command only if the registration before it gave true.
const bool Registered = Register({"clip", "Draws a film strip of an animation", PrepareClip}) &&
                        Register({"shot", "Photographs a scene", PrepareShot}) &&
                        Register({"sheet", "Draws prefabs or models from several sides", PrepareSheet});

}  // namespace
}  // namespace inspect
