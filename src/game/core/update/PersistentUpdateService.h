#pragma once

#include "game/core/update/UpdateList.h"

namespace fernwick {

/// Runs the scene's per-frame work. A high-priority callback is called on every tick with that tick's length; a
/// low-priority one when the budget allows, with the time since its own last call.
///
///     _updates->RegisterUpdate(PersistentUpdateType::Regular, {this, &Door::Swing}, _handle, true);
class PersistentUpdateService final : public Component {
public:
    static void Describe(Schema<PersistentUpdateService>& schema);

    /// A handle that is registered for this type already keeps its first callback.
    void RegisterUpdate(PersistentUpdateType type, Delegate<float> callback, UpdateHandle& handle, bool highPriority);
    /// Harmless for a handle that is not registered.
    void RemoveUpdate(PersistentUpdateType type, UpdateHandle& handle);

    /// Raised once the frame has been drawn.
    Event<> OnEndOfFrame;

private:
    friend class UpdateHandle;

    void Inject(Container& services) override;
    void Awake() override;
    void FixedUpdate() override { Tick(PersistentUpdateType::Fixed, _lowPriorityFixedFrameBudget); }
    void Update() override { Tick(PersistentUpdateType::Regular, _lowPriorityRegularFrameBudget); }
    void LateUpdate() override { Tick(PersistentUpdateType::Late, _lowPriorityLateFrameBudget); }
    void BeforeRender() { Tick(PersistentUpdateType::BeforeRender, _lowPriorityBeforeRenderFrameBudget); }

    void Tick(PersistentUpdateType type, float budgetMilliseconds);
    UpdateList& ListOf(PersistentUpdateType type) { return _lists[static_cast<int>(type)]; }
    /// The handle's activity source has been set: the callbacks that it has registered take the new one.
    void SourceChanged(UpdateHandle& handle);

    // How many callbacks of each type there can be at once.
    int _maxRegularUpdateCount = 4096;
    int _maxFixedUpdateCount = 2048;
    int _maxLateUpdateCount = 2048;
    int _maxBeforeRenderUpdateCount = 1024;

    // Milliseconds of real time that the low-priority callbacks of one tick share.
    float _lowPriorityRegularFrameBudget = 16;
    float _lowPriorityFixedFrameBudget = 16;
    float _lowPriorityLateFrameBudget = 16;
    float _lowPriorityBeforeRenderFrameBudget = 16;

    std::array<UpdateList, PersistentUpdateTypeCount> _lists{
        UpdateList(PersistentUpdateType::Regular), UpdateList(PersistentUpdateType::Fixed),
        UpdateList(PersistentUpdateType::Late), UpdateList(PersistentUpdateType::BeforeRender)};
};

}  // namespace fernwick
