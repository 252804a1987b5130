/*
 * Funnels the hits of several receivers into one event: Start subscribes Hit to each listed
 * receiver, and OnDestroy takes the same subscriptions back.
 */
#include "game/actors/references/RagdollHitReciever.h"

#include "engine/scene/Time.h"
#include "game/actors/references/HitRecieverBase.h"

namespace fernwick {

void RagdollHitReciever::Describe(Schema<RagdollHitReciever>& schema) {
    schema.Field("hits", &RagdollHitReciever::_hits).Field("minPeriod", &RagdollHitReciever::_minPeriod);
}

void RagdollHitReciever::Start() {
    for (const Ref<HitRecieverBase>& reciever : _hits) {
        if (reciever) reciever->OnHit.Add(this, &RagdollHitReciever::Hit);
    }
}

void RagdollHitReciever::OnDestroy() {
    for (const Ref<HitRecieverBase>& reciever : _hits) {
        if (reciever) reciever->OnHit.Remove(this, &RagdollHitReciever::Hit);
    }
}

void RagdollHitReciever::Hit(const HitParam& hit) {
    const float now = Time::Now();
    if (now - _lastHitTime < _minPeriod && !hit.ignoreCooldown) return;
    // A dropped hit leaves the time alone: with 0.2 s, of hits at 0, 0.15 and 0.25 the first and
    // third pass.
    _lastHitTime = now;
    OnHit(hit);
}

}  // namespace fernwick
