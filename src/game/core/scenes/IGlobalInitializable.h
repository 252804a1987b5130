#pragma once

namespace fernwick {

/// A project-wide service that `GlobalInstaller` sets going, once, before the first scene.
class IGlobalInitializable {
public:
    virtual ~IGlobalInitializable() = default;
    virtual void OnInitialize() = 0;
};

}  // namespace fernwick
