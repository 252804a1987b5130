#pragma once

namespace fernwick {

/// For a component that finds others below itself, and must note them before its tree is flattened.
class IHierarchyUnpackHook {
public:
    virtual ~IHierarchyUnpackHook() = default;
    virtual void OnHierarchyUnpack() = 0;
};

}  // namespace fernwick
