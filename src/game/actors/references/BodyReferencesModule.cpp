/*
 * Collects references to the parts of an actor's body, so that other modules can ask one place for
 * them. The references come from content through the schema, and `EditorValidate` fills two of the
 * lists from the hierarchy when they are empty. `InitializeModule` then derives the head's eye
 * target, which is not a schema field, so `HeadEyeTarget` has nothing to give before that call.
 */
#include "game/actors/references/BodyReferencesModule.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/renderers/LodGroup.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "game/actors/eyetargets/EyeTarget.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/references/CueActorPoint.h"
#include "game/actors/references/RagdollHitReciever.h"
#include "game/core/speed/Speedometer.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/sockets/SocketBase.h"
#include "game/spatial/culling/CullingGroupElement.h"
#include "game/spatial/distance/DistanceCheckAgent.h"

namespace fernwick {

// The strings are the keys that content is stored under, so renaming a member is harmless while
// changing a key cuts existing content off from it. The fields are registered with `Field`, not
// `Required`, so users should be ready for a missing part.
void BodyReferencesModule::Describe(Schema<BodyReferencesModule>& schema) {
    using Self = BodyReferencesModule;
    schema.Extends<ActorModule>()
        .Field("rigidbody", &Self::_rigidbody)
        .Field("hipsRigidbody", &Self::_hipsRigidbody)
        .Field("locomotionColliders", &Self::_locomotionColliders)
        .Field("speedometer", &Self::_speedometer)
        .Field("skinRenderers", &Self::_skinRenderers)
        .Field("headRenderer", &Self::_headRenderer)
        .Field("leftEyeTransform", &Self::_leftEyeTransform)
        .Field("rightEyeTransform", &Self::_rightEyeTransform)
        .Field("eyesRenderer", &Self::_eyesRenderer)
        .Field("distanceCheckAgent", &Self::_distanceCheckAgent)
        .Field("pickups", &Self::_pickups)
        .Field("colliders", &Self::_colliders)
        .Field("sockets", &Self::_sockets)
        .Field("leftHandSocket", &Self::_leftHandSocket)
        .Field("rightHandSocket", &Self::_rightHandSocket)
        .Field("mouthSocket", &Self::_mouthSocket)
        .Field("leftBeltSocket", &Self::_leftBeltSocket)
        .Field("rightBeltSocket", &Self::_rightBeltSocket)
        .Field("bodyLODGroup", &Self::_bodyLODGroup)
        .Field("headLODGroup", &Self::_headLODGroup)
        .Field("hairLODGroup", &Self::_hairLODGroup)
        .Field("mustacheLODGroup", &Self::_mustacheLODGroup)
        .Field("beardLODGroup", &Self::_beardLODGroup)
        .Field("hipsPoint", &Self::_hipsPoint)
        .Field("chestPoint", &Self::_chestPoint)
        .Field("mouthPoint", &Self::_mouthPoint)
        .Field("headPoint", &Self::_headPoint)
        .Field("handPointLeft", &Self::_handPointLeft)
        .Field("handPointRight", &Self::_handPointRight)
        .Field("jawTransform", &Self::_jawTransform)
        .Field("footPointLeft", &Self::_footPointLeft)
        .Field("footPointRight", &Self::_footPointRight)
        .Field("microphonePoint", &Self::_microphonePoint)
        .Field("cueActorPoint", &Self::_cueActorPoint)
        .Field("rifleTransform", &Self::_rifleTransform)
        .Field("handgunTransform", &Self::_handgunTransform)
        .Field("cullingGroupElement", &Self::_cullingGroupElement)
        .Field("headHitReciever", &Self::_headHitReciever)
        .Field("bodyHitReciever", &Self::_bodyHitReciever)
        .Field("imposterHitReciever", &Self::_imposterHitReciever);
}

void BodyReferencesModule::InitializeModule() {
    // A body without a head point ends up with no eye target; running this again picks up a
    // changed head point.
    _headEyeTarget = _headPoint ? _headPoint->GetComponent<EyeTarget>() : nullptr;
}

void BodyReferencesModule::EditorValidate() {
    // The search goes up to the actor first and down from there, so parts in branches beside this
    // module's object are found too.
    const Ref<Actor> actor = GetComponentInParent<Actor>(Inactive::Include);
    if (!actor) return;
    // A list with even one entry is left alone: a pickup added to the body later is not picked up
    // until the list is emptied.
    if (_pickups.empty()) _pickups = actor->GetComponentsInChildren<Pickup>(Inactive::Include);
    if (_colliders.empty()) {
        for (const Ref<Collider>& collider : actor->GetComponentsInChildren<Collider>(Inactive::Include)) {
            // Triggers are left out because they only detect overlaps. If the actor has nothing
            // but triggers, the list stays empty and the search repeats at the next validation.
            if (!collider->IsTrigger()) _colliders.push_back(collider);
        }
    }
}

bool BodyReferencesModule::IsAnyPickupGrabbed() const {
    // Entries may be null, for example after a part is destroyed, and count as not grabbed; an
    // empty list gives false.
    return std::ranges::any_of(_pickups, [](const Ref<Pickup>& pickup) { return pickup && pickup->CheckIsGrabbed(); });
}

}  // namespace fernwick
