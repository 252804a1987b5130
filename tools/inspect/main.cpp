/*
 * Turns each registered command into a subcommand, parses the arguments, and runs the chosen one.
 * The exit status reports failure if it throws or logs an error.
 */
#include <cstdlib>

#include <CLI/CLI.hpp>

#include "engine/assets/Assets.h"
#include "engine/base/Log.h"
#include "inspect/frame/Command.h"

int main(int argc, char** argv) try {
    CLI::App app("Looks at the game's content without a window.");
    app.require_subcommand(1);
    // Lets --content stand after the subcommand too; subcommands inherit this when added, so it
    // must come first.
    app.fallthrough();
    std::vector<std::string> roots;
    // One folder per use of the option, or it would swallow the subcommand's name as another
    // folder.
    app.add_option("--content", roots, "A folder to search before the game's own content")->allow_extra_args(false);
    std::map<CLI::App*, inspect::Command::Run> runs;
    for (const inspect::Command& command : inspect::Commands()) {
        CLI::App* options = app.add_subcommand(command.name, command.summary);
        runs[options] = command.prepare(*options);
    }
    CLI11_PARSE(app, argc, argv);

    bool failed = false;
    // Listens before the roots are added, so errors from there on count as failure.
    const engine::LogListener listener([&](engine::LogLevel, std::string_view) { failed = true; },
                                       engine::LogLevel::Error);
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    for (const std::string& root : roots) engine::Assets::AddRoot(root);
    runs.at(app.get_subcommands().front())();
    return failed ? EXIT_FAILURE : EXIT_SUCCESS;
} catch (const std::exception& error) {
    fmt::print(stderr, "error: {}\n", error.what());
    return EXIT_FAILURE;
}
