/*
 * Bakes the recipes found under the content folder on several threads, taking results from a cache
 * where it can. For each task a key is made from its inputs and its baker's sources; Restore tries
 * to fetch outputs under that key, and Bake runs if that fails. A ledger of paths and hashes tells
 * which files are already in place and which are left over from earlier runs. Afterwards, on one
 * thread, the outputs are gathered, stale files removed and the ledger renewed.
 */
#include "bake/frame/BakeRun.h"

#include <thread>

#include "bake/frame/FileBytes.h"
#include "bake/frame/ResultCache.h"
#include "engine/platform/Files.h"

namespace bake {
namespace fs = std::filesystem;
namespace {

/// Lists what earlier runs wrote. Only those files are ever removed, whatever folder the tool is pointed at.
constexpr const char* LedgerName = ".outputs";

// One worker handles a task from start to end, so its fields need no lock. `baker` points into the
// span given to Run.
struct Task {
    std::string recipe;
    const Baker* baker;
    FileHashes outputs;
    std::string error;
};

class BakeRun {
public:
    explicit BakeRun(const BakeSettings& settings)
        : _settings(settings),
          _cache(settings.cache, settings.content),
          _ledger(ParseFileHashes(engine::Files::Read(settings.out / LedgerName).value_or(""))) {}

    BakeReport Run(std::span<const Baker> bakers) {
        for (const Baker& baker : bakers) FindRecipes(baker);
        // Folders are listed in no fixed order. Sorting makes the order of errors, and which of
        // two makers counts as the first, the same on each run.
        std::ranges::sort(_tasks, {}, &Task::recipe);

        // A run that is cut short leaves files that the ledger has wrong; this mark makes the next one check them.
        _trustLedger = !fs::exists(_unfinishedMark);
        // Set after the check above, or a run would find its own mark, and before the first output
        // is written.
        ReplaceFile(_unfinishedMark, "");
        RunTasks();

        BakeReport report{.recipes = int(_tasks.size()), .baked = _baked, .written = _written};
        UpdateLedger(CollectOutputs(report), report);
        // The mark goes only once the ledger is written. If anything before this throws, it stays
        // for the next run.
        fs::remove(_unfinishedMark);
        if (report.baked > 0) _cache.Trim();
        return report;
    }

private:
    void FindRecipes(const Baker& baker) {
        std::error_code missing;
        // With an error code, a folder that does not exist gives an empty listing instead of
        // throwing.
        for (const auto& file : fs::recursive_directory_iterator(_settings.content / baker.folder, missing)) {
            const fs::path& path = file.path();
            if (path.extension() != baker.extension || path.filename().string().starts_with('_')) continue;
            const std::string recipe = path.lexically_relative(_settings.content);
            // A selection is a plain prefix: "models/props" picks what lies in that folder, and
            // "models/props2/a.json" as well.
            const auto selects = [&](const std::string& start) { return recipe.starts_with(start); };
            if (_settings.only.empty() || std::ranges::any_of(_settings.only, selects)) {
                _tasks.push_back({recipe, &baker});
            }
        }
    }

    void RunTasks() {
        // Declared before the workers, so it outlives them: the jthreads join as the vector is
        // destroyed, and RunTasks returns only when each task is done.
        std::atomic<size_t> next = 0;
        std::vector<std::jthread> workers;
        for (unsigned i = 0; i < std::max(_settings.threads, 1u); ++i) {
            workers.emplace_back([&] {
                for (size_t index; (index = next++) < _tasks.size(); ++_finished) RunTask(_tasks[index]);
            });
        }
    }

    void RunTask(Task& task) {
        try {
            // An exception that left the thread would end the program, so it becomes the task's
            // error and the other tasks go on.
            const std::string key = KeyOf(task);
            if (_settings.force || !Restore(task, key)) Bake(task, key);
        } catch (const std::exception& error) {
            const std::string_view message = error.what();
            const bool namesRecipe = message.find(task.recipe) != message.npos;
            task.error = namesRecipe ? message : fmt::format("{}: {}", task.recipe, message);
        }
    }

    std::string KeyOf(const Task& task) {
        std::string key = task.recipe + _cache.InputHash(task.recipe);
        for (const std::string& folder : task.baker->sources) {
            // Without this check a misspelt folder would add nothing to the key, and changes to
            // the baker would go unnoticed.
            if (SourceHash(folder).empty()) throw std::logic_error("its baker has no sources in " + folder);
            key += SourceHash(folder);
        }
        return HashBytes(key);
    }

    bool Restore(Task& task, const std::string& key) {
        const auto outputs = _cache.Find(key);
        if (!outputs) return false;
        for (const auto& [path, hash] : *outputs) {
            if (IsInPlace(path, hash)) continue;
            const auto bytes = _cache.Fetch(hash);
            // Files installed before this point stay, and Install has noted them in the task, so
            // the ledger knows them even if the bake that follows fails.
            if (!bytes || !StaysInsideFolder(path)) return false;
            Install(task, path, hash, *bytes);
        }
        task.outputs = *outputs;
        return true;
    }

    void Bake(Task& task, const std::string& key) {
        const auto start = std::chrono::steady_clock::now();
        BakeContext context(_settings.content, task.recipe);
        // Outputs stay in the context until the baker returns, so one that throws has written
        // nothing.
        task.baker->bake(context);
        _cache.Store(key, context);
        for (const auto& [path, bytes] : context.Outputs()) {
            const std::string hash = task.outputs[path] = HashBytes(bytes);
            if (_settings.force || !IsInPlace(path, hash)) Install(task, path, hash, bytes);
        }
        ++_baked;

        if (!_settings.onProgress) return;
        const std::chrono::duration<float> took = std::chrono::steady_clock::now() - start;
        // The lock lets one worker at a time call onProgress. The count goes up only after
        // RunTask, hence the + 1.
        const std::scoped_lock lock(_progressMutex);
        _settings.onProgress(fmt::format("[{}/{}] {} ({:.2f} s){}", _finished + 1, _tasks.size(), task.recipe,
                                         took.count(), context.Remarks()));
    }

    bool IsInPlace(const std::string& path, const std::string& hash) const {
        const auto known = _ledger.find(path);
        // Goes by the recorded hash and does not read the file. When the ledger is not trusted
        // nothing counts as in place, so outputs are written again.
        return _trustLedger && known != _ledger.end() && known->second == hash && fs::exists(_settings.out / path);
    }

    void Install(Task& task, const std::string& path, const std::string& hash, std::string_view bytes) {
        ReplaceFile(_settings.out / path, bytes);
        task.outputs[path] = hash;
        ++_written;
    }

    FileHashes CollectOutputs(BakeReport& report) const {
        FileHashes outputs;
        std::map<std::string, std::string> makers;
        for (const Task& task : _tasks) {
            if (!task.error.empty()) report.errors.push_back(task.error);
            for (const auto& [path, hash] : task.outputs) {
                const auto [maker, isFirst] = makers.emplace(path, task.recipe);
                // "disputed" matches no hash, so the next run cannot take the file as in place and
                // writes it again.
                outputs[path] = isFirst ? hash : "disputed";
                if (isFirst) continue;
                report.errors.push_back(fmt::format("{}: {} is also made by {}", task.recipe, path, maker->second));
            }
        }
        return outputs;
    }

    void UpdateLedger(FileHashes outputs, BakeReport& report) const {
        // After a partial or failed run, a path that nobody made may still belong to a recipe that
        // was left out or failed, so its entry is kept and its file is not removed.
        const bool knowsAllOutputs = _settings.only.empty() && report.errors.empty();
        for (const auto& [path, hash] : _ledger) {
            if (outputs.contains(path)) continue;
            if (!knowsAllOutputs) {
                // The mark is about to go and the next run will trust the ledger, so a doubtful
                // hash is replaced by a word that matches none.
                outputs[path] = _trustLedger ? hash : "unchecked";
            } else if (StaysInsideFolder(path)) {
                // remove returns false for a file that is already gone, so only real removals are
                // counted.
                report.removed += fs::remove(_settings.out / path);
            }
        }
        if (outputs != _ledger) ReplaceFile(_settings.out / LedgerName, FormatFileHashes(outputs));
    }

    // A reference, so the settings must outlive the run. It comes first because the members below
    // are initialised from it, in this order.
    const BakeSettings& _settings;
    ResultCache _cache;
    // Workers read this without a lock, so it stays constant and the new ledger is built apart
    // from it.
    const FileHashes _ledger;
    const fs::path _unfinishedMark = _settings.out / ".unfinished";
    bool _trustLedger = true;
    std::vector<Task> _tasks;
    std::atomic<int> _finished = 0, _baked = 0, _written = 0;
    std::mutex _progressMutex;
};

}  // namespace

BakeReport RunBake(const BakeSettings& settings, std::span<const Baker> bakers) {
    return BakeRun(settings).Run(bakers);
}

}  // namespace bake
