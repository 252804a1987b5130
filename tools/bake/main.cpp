/*
 * The command line of the baker. It takes default folders from where the program lies and from the
 * environment, lets options replace them, and passes the settings to RunBake. Errors go to stderr
 * and a summary to stdout, and the exit status tells the calling build whether anything failed.
 */
#include <cstdlib>
#include <thread>

#include <CLI/CLI.hpp>

#include "bake/frame/BakeRun.h"

namespace {

std::filesystem::path DefaultCacheFolder(const std::filesystem::path& build) {
    // An empty or relative path is passed over, as the XDG standard asks.
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/') {
        return std::filesystem::path(cache) / "club-fernwick/bake";
    }
    if (const char* home = std::getenv("HOME")) return std::filesystem::path(home) / ".cache/club-fernwick/bake";
    return build / "bake-cache";
}

int Run(const bake::BakeSettings& settings) {
    const auto start = std::chrono::steady_clock::now();
    const bake::BakeReport report = bake::RunBake(settings, bake::RegisteredBakers());
    const std::chrono::duration<float> took = std::chrono::steady_clock::now() - start;

    for (const std::string& error : report.errors) fmt::print(stderr, "error: {}\n", error);
    fmt::print("{} recipes: {} baked, {} failed; {} files written, {} removed; {:.2f} s\n", report.recipes,
               report.baked, report.errors.size(), report.written, report.removed, took.count());
    return report.errors.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) try {
    // The program is expected one folder below the build folder: build/bin/bake gives build. The
    // working directory plays no part.
    const auto build = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    // hardware_concurrency may return 0 when it cannot tell, which becomes 1 thread; 16 become 4.
    bake::BakeSettings settings{.content = build / "content",
                                .out = build / "baked",
                                .cache = DefaultCacheFolder(build),
                                .threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u)};
    settings.onProgress = [](std::string_view line) {
        fmt::print("{}\n", line);
        // Output to a pipe is buffered in blocks, which would hold progress back.
        std::fflush(stdout);
    };

    CLI::App app("Turns the recipes in content/ into the models, clips, textures and sounds that the game loads.");
    // Options write straight into `settings`, so whatever is not given keeps the default from
    // above.
    app.add_option("only", settings.only, "Bake only recipes whose path starts like this: models/props");
    app.add_option("--content", settings.content, "Where the recipes are");
    app.add_option("--out", settings.out, "Where the baked files go");
    app.add_option("--cache", settings.cache, "Where results are kept for reuse")->envname("FERNWICK_BAKE_CACHE");
    app.add_option("-j,--threads", settings.threads, "Recipes baked at once")->envname("FERNWICK_BAKE_THREADS");
    app.add_flag("-f,--force", settings.force, "Bake even what has not changed");
    // Returns from main by itself after --help or a bad option.
    CLI11_PARSE(app, argc, argv);
    return Run(settings);
} catch (const std::exception& error) {
    fmt::print(stderr, "error: {}\n", error.what());
    return EXIT_FAILURE;
}
