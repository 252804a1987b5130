#pragma once

#include "engine/assets/Data.h"
#include "engine/base/Event.h"

namespace engine {

/// Says what the references in content mean, on this thread and while it lives. Scopes nest; the innermost counts.
/// This base is the scope of an asset, which cannot refer to scene objects.
class ReferenceScope {
public:
    using Filter = bool (*)(Object& candidate);

    ReferenceScope();
    virtual ~ReferenceScope();
    ReferenceScope(const ReferenceScope&) = delete;
    ReferenceScope& operator=(const ReferenceScope&) = delete;

    static ReferenceScope* Current();

    /// The object at `path`, or its first component, that `accepts` agrees to.
    virtual Object* Resolve(const Data& path, const std::type_info& wanted, Filter accepts);

    /// Turns "Path:Type.Method" into a listener without its invoker; its closure is a `MethodInfo::Call`.
    /// `offered` is the type of the event's argument, if it has exactly one.
    virtual ErasedDelegate Bind(const Data& binding, const std::type_info* offered);

    /// True while a prefab is checked on its own, though others are meant to complete it.
    virtual bool IsPartial() const { return false; }

    /// The current scope; fails at `place` when there is none.
    static ReferenceScope& Require(const Data& place);

private:
    ReferenceScope* _outer;
};

}  // namespace engine
