#pragma once

#include <set>
#include <string>

#include "engine/assets/TypeInfo.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/loading/ObjectBuilder.h"

namespace inspect {

/// Builds scenes and prefabs without waking them, which reads every setting and loads every asset that they name.
/// Each distinct fault is logged once, as an error. Needs an engine.
class ContentSurvey {
public:
    /// The project, the game's scenes, the prefabs that code makes by name, and every prefab that those can make, named
    /// or described in place in a setting.
    void VisitGame();
    /// All other prefabs, which may be incomplete on their own; every material, controller and model; the syntax of
    /// every file; and every picture and sound, decoded whole.
    void VisitTheRest();
    /// Plays each of the game's scenes for a moment, which takes in the components that code adds as objects wake.
    void VisitLiveGame();

    /// The classes of the components met so far, with the classes that they extend.
    const std::set<const engine::TypeInfo*>& UsedTypes() const { return _usedTypes; }

private:
    void Build(const std::string& address, bool whole);
    void BuildAndNote(const engine::Prefab& prefab, engine::ObjectBuilder::Mode mode);
    /// The objects that components' settings describe in place, with their own such objects.
    void NoteInlineObjects(const engine::Data& object, engine::ObjectBuilder::Mode mode);
    void NoteInlineSetting(const engine::Data& value, engine::ObjectBuilder::Mode mode);
    void NoteType(const engine::TypeInfo& type);
    void NoteWorld();
    void DecodePicturesAndSounds();
    template <class Step>
    void Attempt(Step step);
    template <class T>
    void LoadAll(std::string_view folder, std::string_view extension);

    std::set<std::string> _built;
    std::set<std::string> _faults;
    std::set<const engine::TypeInfo*> _usedTypes;
};

}  // namespace inspect
