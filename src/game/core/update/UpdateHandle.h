#pragma once

#include "game/core/Game.h"

namespace fernwick {

class PersistentUpdateService;

enum class PersistentUpdateType { Regular, Fixed, Late, BeforeRender };
inline constexpr int PersistentUpdateTypeCount = 4;

enum class HandleActivityMode {
    Default,          ///< The callbacks are skipped while the source is inactive.
    OverridePriority  ///< They run as high priority while it is active, and at their own priority otherwise.
};

/// Says whether an object is worth updating: awake, say, or in view.
class IUpdateHandleActivity {
public:
    virtual ~IUpdateHandleActivity() = default;
    virtual bool IsActive() const = 0;
};

/// A client's ticket to `PersistentUpdateService`, good for one callback of each type. Keep it as a member,
/// `UpdateHandle _handle{this};`, and the callbacks end with their owner even if it never removes them.
class UpdateHandle final : public Object {
public:
    explicit UpdateHandle(const Object* linkedObject) : _linkedObject(linkedObject) {}

    const Object* LinkedObject() const { return _linkedObject; }
    /// The class of the linked object, for messages.
    const std::string& ObjectName() const;
    /// Its slot in the list of that type, or -1.
    int Index(PersistentUpdateType type) const { return _indices[static_cast<int>(type)]; }
    bool IsRegistered(PersistentUpdateType type) const { return Index(type) >= 0; }

    /// A source that is missing, or is destroyed later, counts as none.
    void AddHandleActivity(Ref<IUpdateHandleActivity> element, HandleActivityMode mode = HandleActivityMode::Default);
    bool IsHandleActive() const { return !UsesSource(HandleActivityMode::Default) || _handleActivity->IsActive(); }
    bool IsHighPriorityOnActive() const {
        return UsesSource(HandleActivityMode::OverridePriority) && _handleActivity->IsActive();
    }
    /// The source, whether or not it is in use.
    const Ref<IUpdateHandleActivity>& HandleActivity() const { return _handleActivity; }

private:
    friend class UpdateList;
    friend class PersistentUpdateService;

    bool UsesSource(HandleActivityMode mode) const {
        return _useHandleActivity && _handActivityMode == mode && _handleActivity;
    }

    const Object* _linkedObject;
    bool _useHandleActivity = false;
    HandleActivityMode _handActivityMode = HandleActivityMode::Default;
    Ref<IUpdateHandleActivity> _handleActivity;
    std::array<int, PersistentUpdateTypeCount> _indices{-1, -1, -1, -1};
    /// The service that it registered with last, which keeps a copy of the source beside each callback.
    Ref<PersistentUpdateService> _service;
};

}  // namespace fernwick
