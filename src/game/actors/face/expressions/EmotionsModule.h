#pragma once

#include <map>

#include "game/actors/face/expressions/Emotion.h"
#include "game/actors/face/expressions/FaceBlendshapes.h"
#include "game/actors/framework/ActorModule.h"
#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {

class FaceBlendshapesModule;

/// Timed feelings of the face. A feeling rises to full at its speed, holds for its duration (by default for ever)
/// and then fades out at the same speed. Several can be held at once.
class EmotionsModule final : public ActorModule {
public:
    static void Describe(Schema<EmotionsModule>& schema);
    static constexpr float Forever = Infinity;

    /// `None` lets every held feeling fade at that speed; any other is added to those held.
    void ChangeEmotion(FaceBlendshapes emotionName, float duration = Forever, float changeSpeed = 1);
    /// Starts, or turns round, a feeling from where this module left its channel.
    void AddEmotion(FaceBlendshapes emotionName, float duration = Forever, float changeSpeed = 1);
    /// Lets it fade, after which it is dropped.
    void RemoveEmotion(FaceBlendshapes emotionName, float changeSpeed = 1);
    void ResetEmotion() { ChangeEmotion(FaceBlendshapes::None, Forever, 1); }

    /// Rising, holding or fading.
    bool HasEmotion(FaceBlendshapes channel) const { return _currentEmotions.contains(channel); }
    bool HasEmotionAny() const { return !_currentEmotions.empty(); }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void InitializeModule() override {}
    void Tick(float deltaTime);
    Emotion& SetUp(FaceBlendshapes channel, float duration, float changeSpeed, float target);

    Ref<FaceBlendshapesModule> _faceBlendshapesModule;
    Ref<PersistentUpdateService> _persistentUpdateService;

    UpdateHandle _handle{this};
    std::map<FaceBlendshapes, Emotion> _currentEmotions;
    /// The entries of the feelings that have passed, kept for the next ones: a face changes all evening.
    std::vector<std::map<FaceBlendshapes, Emotion>::node_type> _spareEmotions;
    std::vector<FaceBlendshapes> _emotionsToRemove;
    int _instanceID = 0;
};

}  // namespace fernwick
