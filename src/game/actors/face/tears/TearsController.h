#pragma once

#include <deque>

#include "engine/scene/Prefab.h"
#include "game/actors/face/tears/Tear.h"

namespace fernwick {

/// A ring of tear drops that crying actors share. The drops are made once, when it starts.
class TearsController final : public Component {
public:
    static void Describe(Schema<TearsController>& schema);

    /// The drop that has gone longest unused, which is then the last in line again. Null when there are none.
    Ref<Tear> GetTearPiece();
    int Count() const { return static_cast<int>(_tearPieces.size()); }

private:
    void Start() override;
    void OnDestroy() override;

    Vec2 _scale{1, 1};          ///< Of a drop, drawn between the two.
    Vec2 _dissolveDelay{7, 7};  ///< Seconds, drawn between the two for each drop.
    Ref<SceneObject> _tearBuffer;
    Asset<Prefab> _tear;
    int _maxProjectiles = 10;

    std::deque<Ref<Tear>> _tearPieces;
};

}  // namespace fernwick
