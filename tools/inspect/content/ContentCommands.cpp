/*
 * Offers two subcommands over the content survey: one visits all content so that faults are logged
 * as errors, the other prints component types that the survey never met. Each makes a scratch
 * engine before its survey, which needs one.
 */
#include "engine/base/TypeName.h"
#include "engine/scene/Component.h"
#include "inspect/content/ContentSurvey.h"
#include "inspect/frame/Command.h"
#include "inspect/frame/ScratchEngine.h"

namespace inspect {

using namespace engine;

namespace {

void Check() {
    const ScratchEngine scratch;
    ContentSurvey survey;
    survey.VisitGame();
    survey.VisitTheRest();
}

// Makes a sample object to learn whether the type is a component, so types that cannot be created
// are left out.
bool IsGameComponent(const TypeInfo& type) {
    if (!type.create || !FullTypeName(*type.type).starts_with("fernwick::")) return false;
    const std::unique_ptr<Object> sample(type.create());
    return Cast<Component>(sample.get()) != nullptr;
}

void ListUnused() {
    const ScratchEngine scratch;
    ContentSurvey survey;
    survey.VisitGame();
    survey.VisitLiveGame();
    for (const TypeInfo* type : Types::All()) {
        // The lookup comes first, which spares making samples of types already known to be used.
        if (!survey.UsedTypes().contains(type) && IsGameComponent(*type)) fmt::print("{}\n", type->Name());
    }
}

const bool CheckRegistered =
    Register({"check", "Validates all content", [](CLI::App&) -> Command::Run { return Check; }});
const bool UnusedRegistered = Register({"unused", "Lists the game's components that no scene or prefab of it uses",
                                        [](CLI::App&) -> Command::Run { return ListUnused; }});

}  // namespace
}  // namespace inspect
