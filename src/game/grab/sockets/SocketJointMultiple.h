#pragma once

#include "game/grab/sockets/SocketJointBase.h"

namespace fernwick {

/// A rack: each item takes the first free place. When one is torn out, all come loose.
class SocketJointMultiple final : public SocketJointBase {
public:
    static void Describe(Schema<SocketJointMultiple>& schema);

    int MaxAttachedCount() const override { return static_cast<int>(_attachPoints.size()); }
    /// The first free place; empty when it is full.
    Ref<SceneObject> GetAttachTransform() const;

private:
    void Attach(Socketable& socketable, bool force, SceneObject* anchor) override;
    void OnReleased(Socketable& socketable) override { _usedAttachPoints.erase(socketable); }
    SceneObject& AttachPointFor(const Socketable& socketable) const override;

    std::vector<Ref<SceneObject>> _attachPoints;

    std::map<Ref<Socketable>, Ref<SceneObject>> _usedAttachPoints;
};

}  // namespace fernwick
