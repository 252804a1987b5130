/*
 * Walks the game's content by loading and building it, logging faults and noting the component
 * types it meets. The visits feed addresses to Build, which makes each prefab once, notes its
 * components, discards it, and then searches its settings for objects described in place. Faults
 * are caught step by step, so one broken asset does not hide the next. The set of built addresses
 * is shared by the visits, so their order matters: the first to reach a prefab decides whether it
 * must be whole.
 */
#include "inspect/content/ContentSurvey.h"

#include "engine/animation/controllers/AnimatorController.h"
#include "engine/audio/clips/SoundFile.h"
#include "engine/platform/Files.h"
#include "engine/render/material/Material.h"
#include "engine/render/model/Model.h"
#include "engine/render/texture/Bitmap.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/scene/loading/CodePrefab.h"
#include "engine/scene/loading/ObjectBuilder.h"
#include "engine/scene/objects/World.h"

namespace inspect {

using namespace engine;

namespace {

constexpr std::string_view PrefabFolders[] = {"scenes", "prefabs", "effects", "ui"};

bool IsObjectDescription(const Data& data) {
    return data.IsObject() &&
           (data.Has("components") || data.Has("children") || data.Has("prefab") || data.Has("model"));
}

/// A file holds one prefab, a family of them by name, or some other asset.
std::vector<std::string> PrefabsIn(const std::string& address) {
    // A file that is itself a description counts as one prefab, whatever its members look like.
    // Otherwise a member "board" of the file "prefabs/darts" would give the address
    // "prefabs/darts#board".
    const Data file = Assets::Document(address);
    if (IsObjectDescription(file)) return {address};
    std::vector<std::string> family;
    if (!file.IsObject()) return family;
    for (const auto& [name, entry] : file.Members()) {
        if (IsObjectDescription(entry)) family.push_back(address + "#" + name);
    }
    return family;
}

/// The members that an object's description may have.
constexpr std::string_view ObjectKeys[] = {ObjectBuilder::FileRootsKey,
                                           "name",
                                           "prefab",
                                           "model",
                                           "position",
                                           "rotation",
                                           "scale",
                                           "layer",
                                           "tag",
                                           "components",
                                           "children"};

/// Whether a value within a component's settings describes objects of its own, as a pool's list of what it makes.
bool IsInlineObject(const Data& value) {
    // Stricter than the test for files: a model alone is not enough, and one member outside the
    // list rules the value out. A prefab with a position is an object; a prefab with a "count" is
    // plain settings, whose members are searched instead.
    if (!value.IsObject() || !(value.Has("prefab") || value.Has("components") || value.Has("children"))) return false;
    return std::ranges::all_of(value.Members(), [&](const Data::Member& member) {
        return std::ranges::find(ObjectKeys, member.key) != std::end(ObjectKeys);
    });
}

}  // namespace

template <class Step>
void ContentSurvey::Attempt(Step step) {
    // Runs one step and goes on after a failure. Faults are told apart by their message alone, so
    // two steps that fail with the same words are logged once.
    try {
        step();
    } catch (const std::exception& fault) {
        if (_faults.insert(fault.what()).second) Log::Error("{}", fault.what());
    }
}

template <class T>
void ContentSurvey::LoadAll(std::string_view folder, std::string_view extension) {
    for (const std::string& address : Assets::List(folder, extension)) Attempt([&] { Assets::Load<T>(address); });
}

// Builds everything as whole. The list of scenes is read outside Attempt, so a fault there ends
// the visit.
void ContentSurvey::VisitGame() {
    Build("scenes/project", true);
    for (const std::string& scene : Assets::Document("config/scenes").As<std::vector<std::string>>()) {
        Build("scenes/" + scene, true);
    }
    for (const std::string_view address : CodePrefab::All()) Build(std::string(address), true);
    // Reading a prefab's settings loads the prefabs that they name.
    for (size_t before = 0; std::exchange(before, _built.size()) != _built.size();) {
        for (const std::string& address : Assets::Loaded(typeid(Prefab))) Build(address, true);
    }
}

void ContentSurvey::VisitLiveGame() {
    Attempt([] { Scenes::LoadProject(); });
    for (const std::string& scene : Assets::Document("config/scenes").As<std::vector<std::string>>()) {
        Attempt([&] {
            Scenes::LoadNow(scene);
            // As many steps as the target rate has frames in a second. The world is noted after
            // them, before the next scene is loaded.
            for (int frame = 0; frame < Time::TargetFrameRate(); ++frame) Engine::Current().Step();
            NoteWorld();
        });
    }
}

// Call this after VisitGame. The other way round, the game's own prefabs would be built as partial
// here and then skipped when they should be checked as whole.
void ContentSurvey::VisitTheRest() {
    for (const std::string& address : Assets::List("", ".json")) Attempt([&] { Assets::Document(address); });
    for (const std::string_view folder : PrefabFolders) {
        for (const std::string& file : Assets::List(folder, ".json")) {
            // This attempt covers reading the file; Build has one of its own, so a broken member
            // of a family does not stop the others.
            Attempt([&] {
                for (const std::string& address : PrefabsIn(file)) Build(address, false);
            });
        }
    }
    LoadAll<Material>("materials", ".json");
    LoadAll<Model>("models", ".glb");
    for (const std::string& address : Assets::List("controllers", ".json")) {
        // Files in a subfolder are pieces of the controller above them.
        if (std::ranges::count(address, '/') == 1) Attempt([&] { Assets::Load<AnimatorController>(address); });
    }
    DecodePicturesAndSounds();
}

void ContentSurvey::DecodePicturesAndSounds() {
    // The game reads a sound only when it is first heard, and a picture's damage shows only as a blank: both would be
    // found in play, long after the content was baked.
    for (const std::string& address : Assets::List("", ".png")) {
        Attempt([&] {
            const std::filesystem::path file = AssetAddress{address}.Locate({".png"});
            const std::optional<std::string> bytes = Files::Read(file);
            try {
                // Thrown within the inner try so that it, too, gains the file's name below.
                if (!bytes) throw std::runtime_error("it cannot be read");
                Bitmap::Decode(std::as_bytes(std::span(*bytes)));
            } catch (const std::runtime_error& fault) {
                // The name tells the user which picture is damaged, and also keeps equal faults of
                // different files apart, since Attempt drops repeated messages.
                throw std::runtime_error(fmt::format("{}: {}", file.string(), fault.what()));
            }
        });
    }
    std::vector<Stereo> block(1 << 16);
    for (const std::string_view extension : {".ogg", ".wav", ".flac"}) {
        for (const std::string& address : Assets::List("", extension)) {
            Attempt([&] {
                const std::filesystem::path file = AssetAddress{address}.Locate({std::string(extension)});
                SoundFile sound(file);
                // Decodes in blocks of 65536 to keep memory small for long sounds. A length of
                // 100000 is read as 65536 and then 34464; fewer than wanted means the data ends
                // before the length that the file claims.
                for (int64_t first = 0; first < sound.Length(); first += std::ssize(block)) {
                    const int64_t wanted = std::min<int64_t>(std::ssize(block), sound.Length() - first);
                    if (sound.Read(first, block) < wanted) {
                        throw std::runtime_error(fmt::format("{}: damaged sound (it ends at {:.2f} of {:.2f} s)",
                                                             file.string(), double(first) / sound.SampleRate(),
                                                             double(sound.Length()) / sound.SampleRate()));
                    }
                }
            });
        }
    }
}

void ContentSurvey::Build(const std::string& address, bool whole) {
    // The address is entered before the attempt, so a prefab that fails is not tried again, and a
    // later call with another mode does nothing.
    if (!_built.insert(address).second) return;
    Attempt([&] {
        const auto mode = whole ? ObjectBuilder::Mode::Whole : ObjectBuilder::Mode::Partial;
        const Asset<Prefab> prefab = Assets::Load<Prefab>(address);
        BuildAndNote(*prefab, mode);
        NoteInlineObjects(prefab->Description(), mode);
    });
}

// Inactive objects are included, since their components are used as well. The object is discarded
// once noted, so that built prefabs do not pile up in the world.
void ContentSurvey::BuildAndNote(const Prefab& prefab, ObjectBuilder::Mode mode) {
    SceneObject& root = ObjectBuilder::Build(prefab, nullptr, mode);
    for (const Component* component : root.GetComponentsInChildren<Component>(Inactive::Include)) {
        NoteType(*component->Type());
    }
    World::Current().Discard(root);
}

// Follows the description and not the built object, because objects described within settings do
// not exist in the built one.
void ContentSurvey::NoteInlineObjects(const Data& object, ObjectBuilder::Mode mode) {
    for (const Data::Member& component : object["components"].Members()) NoteInlineSetting(component.value, mode);
    for (const Data::Member& child : object["children"].Members()) NoteInlineObjects(child.value, mode);
}

void ContentSurvey::NoteInlineSetting(const Data& value, ObjectBuilder::Mode mode) {
    // What a setting describes in place is built only when the game makes it (a pooled nail once fired, a balloon dart
    // once loaded), so a scene's first second of play may never show it.
    if (IsInlineObject(value)) {
        const Prefab inner = Prefab::FromData(value);
        BuildAndNote(inner, mode);
        // Building the inner object does not make what its own settings describe, so those are
        // searched in turn.
        NoteInlineObjects(inner.Description(), mode);
    } else if (value.IsObject()) {
        // Descriptions can lie at any depth: for a list of entries that each hold a prefab beside
        // a count, the search passes through the list and the entry to reach the values inside.
        for (const Data::Member& member : value.Members()) NoteInlineSetting(member.value, mode);
    } else if (value.IsArray()) {
        for (const Data& item : value.Items()) NoteInlineSetting(item, mode);
    }
}

void ContentSurvey::NoteWorld() {
    for (const SceneObject* root : World::Current().Roots()) {
        for (const Component* component : root->GetComponentsInChildren<Component>(Inactive::Include)) {
            // The engine's inner components have no description, and no content could name them.
            if (const TypeInfo* type = component->Type()) NoteType(*type);
        }
    }
}

// Base classes count as used along with the class itself, so a component that is only extended by
// others is not reported as unused.
void ContentSurvey::NoteType(const TypeInfo& type) {
    _usedTypes.insert(&type);
    for (const TypeInfo* base : type.bases) NoteType(*base);
}

}  // namespace inspect
