#pragma once

namespace fernwick {

/// A batch group whose shader gets a record for each element.
class IBatchInstancingGroup {
public:
    virtual ~IBatchInstancingGroup() = default;
    /// Whether changed records are uploaded in every frame, and not only when the mesh is rebuilt.
    virtual bool AutoRefreshInstancingData() const = 0;
    virtual void UploadInstancingData() = 0;
};

}  // namespace fernwick
