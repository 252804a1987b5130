#include "game/minigames/billiards/table/BilliardSideCollider.h"

#include <cmath>

#include "engine/physics/RigidBody.h"
#include "game/minigames/billiards/balls/BilliardBall.h"

namespace fernwick {

void BilliardSideCollider::Describe(Schema<BilliardSideCollider>& schema) {
    schema.Required("normal", &BilliardSideCollider::_normal)
        .Required("collider", &BilliardSideCollider::_collider)
        .Field("railRestitution", &BilliardSideCollider::_railRestitution);
}

void BilliardSideCollider::OnCollisionEnter(const Collision& collision) {
    const Ref<BilliardBall> ball = collision.OtherObject().GetComponent<BilliardBall>();
    if (!ball || !ball->Rigidbody() || collision.pointCount == 0) return;
    // The ball's approach, as the cushion sees it.
    const Vec3 approach = collision.relativeVelocity;
    if (LengthSquared(approach) < 0.0004f || Dot(approach, collision.points[0].normal) <= 0.02f) return;
    const float speed = Length(approach);
    const Vec3 direction = speed <= 0.00001f ? Vec3(0) : approach / speed;
    const Vec3 normal = AuthoredNormal();
    // Only the cushion's face bounces a ball off its normal. A ball that clips the cushion's end in a pocket's mouth
    // meets it side-on, and turning it back along the face's normal would throw it out of the pocket onto the cloth;
    // such a touch keeps the physics' own response.
    if (std::abs(Dot(collision.points[0].normal, normal)) < FaceContact) return;
    // The more head-on of two cushions met in one step takes the bounce.
    if (!ball->TryClaimRailBounce(-std::abs(Dot(direction, normal)))) return;
    ball->Rigidbody()->SetAngularVelocity(Vec3(0));
    ball->Rigidbody()->SetVelocity((direction - 2 * Dot(direction, normal) * normal) * speed * _railRestitution);
}

}  // namespace fernwick
