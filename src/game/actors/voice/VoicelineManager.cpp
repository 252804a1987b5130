/*
 * Decides whether an actor may say a line now, and starts it. TryCreateVoiceOnActor checks the
 * distance to the player, then the number of voices at once, then lets the palette draw among
 * lines not said too often lately. Types exempt from the limits skip these checks and are not
 * recorded. The running voices and the play times of each palette row are the shared state: a
 * successful play adds to both, and later calls are judged by them.
 */
#include "game/actors/voice/VoicelineManager.h"

#include <algorithm>

#include "engine/base/EnumNames.h"
#include "engine/base/Lists.h"
#include "engine/render/pipeline/Camera.h"
#include "engine/scene/Time.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/sound/Sound.h"

namespace fernwick {

void VoicelineTypeSettings::Describe(Schema<VoicelineTypeSettings>& schema) {
    using S = VoicelineTypeSettings;
    schema.Required("type", &S::Type).Field("approachRetrigger", &S::ApproachRetrigger);
    schema.Field("continuous", &S::Continuous).Field("continuousInterval", &S::ContinuousInterval);
}

void VoicelineManager::Describe(Schema<VoicelineManager>& schema) {
    using M = VoicelineManager;
    schema.Required("palette", &M::_palette).Field("maxConcurrentVoicelines", &M::_maxConcurrentVoicelines);
    schema.Field("limitExemptTypes", &M::_limitExemptTypes);
    schema.Field("rateLimitWindowSeconds", &M::_rateLimitWindowSeconds).Field("maxPerWindow", &M::_maxPerWindow);
    schema.Field("maxPlayDistance", &M::_maxPlayDistance).Field("drownOutMargin", &M::_drownOutMargin);
    schema.Field("proximityRetryFraction", &M::_proximityRetryFraction).Field("typeSettings", &M::_typeSettings);
    schema.Field("playerTransform", &M::_playerTransform);
}

void VoicelineManager::Inject(Container& services) { services.Fill(_audioService); }

void VoicelineManager::Awake() {
    if (_palette) _palette->CompleteRows();
}

// The outputs are cleared first, so after a refusal the caller finds no entry and no sound.
bool VoicelineManager::TryCreateVoiceOnActor(const Actor& actor, VoicelineType type, VoiceId voiceId,
                                             const VoicelineSoundEntry*& entry, PlayingSound& playingSound) {
    entry = nullptr;
    playingSound.reset();
    if (type == VoicelineType::None) return false;
    const Ref<BodyReferencesModule> body = actor.GetModule<BodyReferencesModule>();
    const Ref<SceneObject> head = body ? body->HeadPoint() : nullptr;

    const bool tracked = !IsLimitExempt(type);
    std::optional<size_t> displaced;
    if (tracked) {
        // An actor without a head point has no position to measure, so it passes here, but
        // FarthestLineBeyond refuses it once all places are taken.
        if (head && !IsPlayerWithin(head->Position(), _maxPlayDistance)) return false;
        if (_maxConcurrentVoicelines > 0) {
            // Finished voices stay in the list until this point, so they must be dropped before
            // counting or they would still hold places.
            PruneFinishedVoicelines();
            if (int(_activeVoicelines.size()) >= _maxConcurrentVoicelines) {
                // Only the choice is made here. The voice is stopped further down, once a line
                // with a sound is certain, so a failed draw doesn't silence anyone.
                displaced = FarthestLineBeyond(head);
                if (!displaced) return false;
            }
        }
    }

    // Only the lines that were not said too often lately are drawn from; with all of them used up the kind waits.
    const VoicelineSoundEntry* picked = nullptr;
    size_t row = 0;
    // Also applied by the palette to its candidates, which are row numbers and index the recorded
    // play times.
    const auto fresh = [&](size_t candidate) { return !tracked || !IsRateLimited(candidate); };
    if (!_palette || !_palette->TryGetRandomEntry(type, voiceId, picked, fresh, row)) {
        // The warning is for a palette with nothing to offer. Lines that exist but are all used up
        // for now are refused quietly.
        if (!_palette || _palette->CountEntries(type, voiceId) == 0)
            Log::Warning("VoicelineManager palette has no entry for voiceline type '{}' with voice '{}'.",
                         EnumName(type), EnumName(voiceId));
        return false;
    }
    if (!picked->Sound) {
        Log::Warning(
            "VoicelineManager palette entry for type '{}' with voice '{}' has no Sound assigned (run "
            "GenerateAndWireSoundSOs). Skipping so the mouth doesn't animate silently.",
            EnumName(type), EnumName(voiceId));
        return false;
    }

    if (displaced) {
        // Drowned out by a voice nearer the player.
        if (_activeVoicelines[*displaced].Sound) _activeVoicelines[*displaced].Sound->Stop();
        _activeVoicelines.erase(_activeVoicelines.begin() + ptrdiff_t(*displaced));
    }
    entry = picked;
    playingSound =
        head ? _audioService->PlaySound(entry->Sound, head) : _audioService->PlaySound(entry->Sound, nullptr);
    // Only a sound that really started takes a place and counts towards the rate limit. The result
    // is true either way, as an entry was chosen.
    if (tracked && playingSound) {
        _activeVoicelines.push_back({playingSound, head});
        RecordVoicelinePlay(row);
    }
    return true;
}

// The first row of the type counts; without one the caller's settings stay untouched.
bool VoicelineManager::TryGetTypeSettings(VoicelineType type, VoicelineTypeSettings& settings) const {
    for (const VoicelineTypeSettings& row : _typeSettings)
        if (row.Type == type) {
            settings = row;
            return true;
        }
    return false;
}

// A distance of zero or less means no limit, and without a known player everything counts as near.
// Comparing squares spares the root.
bool VoicelineManager::IsPlayerWithin(Vec3 point, float distance) {
    if (distance <= 0) return true;
    const Ref<SceneObject> player = GetPlayerTransform();
    if (!player) return true;
    return DistanceSquared(player->Position(), point) <= distance * distance;
}

bool VoicelineManager::IsLimitExempt(VoicelineType type) const { return Contains(_limitExemptTypes, type); }

bool VoicelineManager::IsRateLimited(size_t row) const {
    if (!RateLimitOn()) return false;
    const float now = Time::Now();
    // Nothing at all was said for two windows, so no line can have a play inside the last one.
    if (now - _lastVoicelinePlayTime >= 2 * _rateLimitWindowSeconds) return false;
    if (row >= _recentPlayTimes.size()) return false;
    const std::vector<float>& times = _recentPlayTimes[row];
    int count = 0;
    // Times are added in order, so the walk from the newest can stop at the first one too old.
    // With a window of 60 seconds, at time 100 a play at 50 counts and one at 10 does not.
    for (auto time = times.rbegin(); time != times.rend() && *time >= now - _rateLimitWindowSeconds; ++time) ++count;
    return count >= _maxPerWindow;
}

void VoicelineManager::RecordVoicelinePlay(size_t row) {
    if (!RateLimitOn()) return;
    const float now = Time::Now();
    _lastVoicelinePlayTime = now;
    // Every row gets its room with the first line said, so that the evening's lines add none.
    if (row >= _recentPlayTimes.size()) {
        _recentPlayTimes.resize(std::max(row + 1, _palette ? _palette->_entries.size() : 0));
        // A row keeps at most _maxPerWindow recent times, and the one extra place takes the new
        // time before the old ones are trimmed.
        for (std::vector<float>& times : _recentPlayTimes) times.reserve(size_t(_maxPerWindow) + 1);
    }
    std::vector<float>& times = _recentPlayTimes[row];
    times.push_back(now);
    // The time just added is itself inside the window, so the search stops there at the latest and
    // only the expired times before it are erased.
    const auto fresh = std::ranges::find_if(times, [&](float t) { return t >= now - _rateLimitWindowSeconds; });
    times.erase(times.begin(), fresh);
}

void VoicelineManager::PruneFinishedVoicelines() {
    // Going backwards keeps the indices still to be visited valid when an element is erased.
    for (size_t i = _activeVoicelines.size(); i-- > 0;)
        if (!_activeVoicelines[i].Sound || !_activeVoicelines[i].Sound->IsPlaying())
            _activeVoicelines.erase(_activeVoicelines.begin() + ptrdiff_t(i));
}

// Finds the voice that a new one at this head may drown out: the farthest from the player,
// provided it is farther than the new one by more than the margin. With the new head at 4 and a
// margin of 2, voices at 5, 7 and 9 are held against 6, and the one at 9 is chosen.
std::optional<size_t> VoicelineManager::FarthestLineBeyond(const Ref<SceneObject>& head) {
    const Ref<SceneObject> player = GetPlayerTransform();
    // Without both positions nothing can be compared, so nobody is displaced and the caller
    // refuses the new line.
    if (!head || !player) return std::nullopt;
    const float nearer = Distance(head->Position(), player->Position()) + _drownOutMargin;
    std::optional<size_t> farthest;
    float farthestDistance = nearer;
    for (size_t i = 0; i < _activeVoicelines.size(); ++i) {
        const Ref<SceneObject>& other = _activeVoicelines[i].Head;
        // A voice without a head has no distance and so is never displaced; it keeps its place
        // until it ends.
        if (!other) continue;
        const float distance = Distance(other->Position(), player->Position());
        if (distance > farthestDistance) {
            farthestDistance = distance;
            farthest = i;
        }
    }
    return farthest;
}

Ref<SceneObject> VoicelineManager::GetPlayerTransform() {
    // A player set beforehand is kept. Otherwise the main camera's owner stands in and is
    // remembered; while there is no camera the result is null and the next call tries again.
    if (!_playerTransform)
        if (const Ref<Camera> camera = Camera::Main()) _playerTransform = camera->Owner();
    return _playerTransform;
}

}  // namespace fernwick
