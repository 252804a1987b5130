#pragma once

#include "game/actors/face/expressions/FaceBlendshapes.h"
#include "game/actors/framework/ActorModule.h"
#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {

class BodyReferencesModule;
class EmotionsModule;
class TearsController;

/// Sheds tears while the actor shows its crying feeling: one at once, then one every little while, each from one
/// of its tear points picked at random.
class TearsModule final : public ActorModule {
public:
    static void Describe(Schema<TearsModule>& schema);

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnDisable() override;
    void InitializeModule() override {}
    void Tick(float deltaTime);
    /// Whether a drop that starts here would start in the open, not inside a wall that the head has gone into.
    bool IsInTheOpen(Vec3 point, int dropLayer) const;

    Ref<TearsController> _tearsController;
    FaceBlendshapes tearsEmotions = FaceBlendshapes::None;
    float _minTearPeriod = 0.2f;  ///< Seconds between two drops.
    float _maxTearPeriod = 1;
    std::vector<Ref<SceneObject>> _tearPoints;

    Ref<EmotionsModule> _emotionsModule;
    Ref<BodyReferencesModule> _bodyReferences;
    Ref<PersistentUpdateService> _persistentUpdateService;

    UpdateHandle _handle{this};
    float _tearTimer = 0;
};

}  // namespace fernwick
