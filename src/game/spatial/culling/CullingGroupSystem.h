#pragma once

#include "game/spatial/culling/CullingGroupElement.h"

namespace fernwick {

/// Tells each `CullingGroupElement` when it comes into view, leaves it, or passes into another band of distance.
class CullingGroupSystem final : public Component {
public:
    static void Describe(Schema<CullingGroupSystem>& schema);

    void Initialize();
    void Dispose();

    /// Both do nothing before `Initialize` and after `Dispose`.
    void Register(CullingGroupElement& element);
    void Unregister(CullingGroupElement& element);

private:
    void LateUpdate() override;
    void OnDestroy() override { Dispose(); }
    void OnStateChanged(const CullingEvent& change) { _cullingGroupElements[change.index].ChangeState(change); }

    int _maxCount = 500;                 ///< Elements for which there is room from the start.
    std::vector<float> _distanceBounds;  ///< Where each band ends, in metres.

    /// Element i has sphere i.
    StaticList<CullingGroupElement> _cullingGroupElements;
    std::optional<CullingGroup> _cullingGroup;
};

}  // namespace fernwick
