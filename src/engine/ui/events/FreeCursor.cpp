/*
 * Keeps the enabled components in one list shared through a system, and finds out afresh at each
 * query whether one of them is reachable.
 */
#include "engine/ui/events/FreeCursor.h"

#include "engine/scene/System.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

struct CursorRequests final : System {
    std::vector<const FreeCursor*> enabled;
};

}  // namespace

void FreeCursor::Describe(Schema<FreeCursor>& schema) { schema.NoSettings(); }

bool FreeCursor::IsWanted() {
    return std::ranges::any_of(GetSystem<CursorRequests>().enabled, &FreeCursor::IsReachable);
}

void FreeCursor::OnEnable() { GetSystem<CursorRequests>().enabled.push_back(this); }

void FreeCursor::OnDisable() { std::erase(GetSystem<CursorRequests>().enabled, this); }

bool FreeCursor::IsReachable() const {
    for (const SceneObject* object = &Owner(); object; object = object->Parent()) {
        const Ref<CanvasGroup> group = object->GetComponent<CanvasGroup>();
        // One enabled group that lets raycasts through, anywhere up the chain, rules the dialog
        // out; a disabled group counts for nothing.
        if (group && group->IsEnabled() && !group->BlocksRaycasts()) return false;
    }
    return true;
}

}  // namespace engine
