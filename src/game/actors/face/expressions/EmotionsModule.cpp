/*
 * Moves each held feeling through rise, hold and fade, and writes its value to the shared face
 * channels under this module's own id. The public calls only set up entries in `_currentEmotions`;
 * the movement happens in `Tick`, which is registered while the module is enabled. Entries pass
 * back and forth between that map and `_spareEmotions`, which `Awake` fills, so their memory is
 * reused.
 */
#include "game/actors/face/expressions/EmotionsModule.h"

#include "game/actors/face/expressions/FaceBlendshapesModule.h"

namespace fernwick {

void EmotionsModule::Describe(Schema<EmotionsModule>& schema) { schema.Extends<ActorModule>(); }

void EmotionsModule::Inject(Container& services) { services.Fill(_faceBlendshapesModule, _persistentUpdateService); }

void EmotionsModule::Awake() {
    _instanceID = InstanceId();
    _spareEmotions.reserve(FaceBlendshapesCount);
    _emotionsToRemove.reserve(FaceBlendshapesCount);
    // An entry for every channel, made now, so that no feeling held together with the others takes new memory.
    for (int channel = 1; channel < FaceBlendshapesCount; ++channel) {
        const auto entry = _currentEmotions.try_emplace(static_cast<FaceBlendshapes>(channel)).first;
        // Extracting leaves the map empty again, with 21 spare nodes, so `HasEmotionAny` is false
        // at the start.
        _spareEmotions.push_back(_currentEmotions.extract(entry));
    }
}

void EmotionsModule::OnEnable() {
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &EmotionsModule::Tick}, _handle,
                                             false);
}

void EmotionsModule::OnDisable() { _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _handle); }

void EmotionsModule::ChangeEmotion(FaceBlendshapes emotionName, float duration, float changeSpeed) {
    if (emotionName != FaceBlendshapes::None) {
        AddEmotion(emotionName, duration, changeSpeed);
        return;
    }
    // Turning a feeling round keeps its entry, so the list can be gone over as it is.
    for (const auto& [channel, emotion] : _currentEmotions) RemoveEmotion(channel, changeSpeed);
}

void EmotionsModule::AddEmotion(FaceBlendshapes emotionName, float duration, float changeSpeed) {
    SetUp(emotionName, duration, changeSpeed, 1);
}

void EmotionsModule::RemoveEmotion(FaceBlendshapes emotionName, float changeSpeed) {
    SetUp(emotionName, 0, changeSpeed, 0);
}

Emotion& EmotionsModule::SetUp(FaceBlendshapes channel, float duration, float changeSpeed, float target) {
    auto entry = _currentEmotions.find(channel);
    if (entry == _currentEmotions.end() && !_spareEmotions.empty()) {
        auto spare = std::move(_spareEmotions.back());
        _spareEmotions.pop_back();
        // The key of an extracted node may be changed; inside the map it is const.
        spare.key() = channel;
        spare.mapped() = {};
        entry = _currentEmotions.insert(std::move(spare)).position;
    } else if (entry == _currentEmotions.end()) {
        entry = _currentEmotions.try_emplace(channel).first;
    }
    Emotion& emotion = entry->second;
    emotion._duration = duration;
    emotion._changeSpeed = changeSpeed;
    emotion._targetValue = target;
    emotion._timer = 0;
    emotion._isFinished = false;
    // Read back from this module's own share of the channel, so a feeling removed at 0.4 while
    // rising fades from 0.4, whatever other writers ask.
    emotion._currentValue = _faceBlendshapesModule->GetBlendshapeValue(channel, _instanceID);
    return emotion;
}

void EmotionsModule::Tick(float deltaTime) {
    _emotionsToRemove.clear();
    for (auto& [channel, emotion] : _currentEmotions) {
        if (emotion._currentValue != emotion._targetValue) {
            emotion._currentValue =
                MoveTowards(emotion._currentValue, emotion._targetValue, emotion._changeSpeed * deltaTime);
        } else if (emotion._timer < emotion._duration) {
            // An infinite duration keeps the timer below it, so such a feeling holds until `SetUp`
            // is called for it again.
            emotion._timer += deltaTime;
        } else if (emotion._currentValue > 0) {
            // The hold is over: the target turns to 0 and the value starts down on the next tick.
            emotion._duration = 0;
            emotion._timer = 0;
            emotion._targetValue = 0;
            emotion._isFinished = false;
        } else {
            // The 0 already stands in the channel, written by the tick that reached it, so a
            // finished feeling needs no last write.
            emotion._isFinished = true;
        }
        if (emotion._isFinished) {
            _emotionsToRemove.push_back(channel);
        } else {
            _faceBlendshapesModule->SetBlendshapeValue(channel, emotion._currentValue, _instanceID);
        }
    }
    // Extracted after the loop, since taking out the current entry would break the iteration.
    for (const FaceBlendshapes channel : _emotionsToRemove) _spareEmotions.push_back(_currentEmotions.extract(channel));
}

}  // namespace fernwick
