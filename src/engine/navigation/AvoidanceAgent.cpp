#include "engine/navigation/AvoidanceAgent.h"

#include "engine/navigation/NavigationSystem.h"

namespace engine {
namespace {

constexpr float AdviceLifetime = 0.15f;  // Seconds without a question after which an agent counts as standing.
constexpr float HeldUpPace = 0.3f;       // Of the wanted speed.
constexpr float MaxSqueeze = 0.7f;       // Of the radius.
constexpr float SecondsToLosePatience = 2;

}  // namespace

void AvoidanceAgent::Describe(Schema<AvoidanceAgent>& schema) { schema.Field("radius", &AvoidanceAgent::_radius); }

void AvoidanceAgent::OnEnable() { GetSystem<NavigationSystem>().AddAgent(*this); }

void AvoidanceAgent::OnDisable() { GetSystem<NavigationSystem>().RemoveAgent(*this); }

void AvoidanceAgent::SetTarget(Vec3 point, float speed, float maxSpeed, Vec3 endOfPath) {
    _target = point;
    _speed = speed;
    _maxSpeed = Max(speed, maxSpeed);
    _endOfPath = endOfPath;
}

bool AvoidanceAgent::IsWalking() const { return _speed > 0 && Time::Now() - _lastAskedTime < AdviceLifetime; }

const AvoidanceAgent* AvoidanceAgent::FindOccupant(Vec3 point) const {
    return GetSystem<NavigationSystem>().FindStanding(*this, point);
}

std::vector<NavDisc> AvoidanceAgent::FindStandingNear(Vec3 point, float range) const {
    std::vector<NavDisc> discs;
    GetSystem<NavigationSystem>().FindStandingNear(*this, point, range, discs);
    return discs;
}

AvoidanceDisc AvoidanceAgent::AsSeenByOthers() const {
    if (!IsWalking()) return {Position(), _radius};
    return {Position(), _radius, _velocity, _wantedVelocity};
}

Vec3 AvoidanceAgent::CalculateMovementDelta(Vec3 position, float deltaTime) {
    if (!(_speed > 0 && deltaTime > 0)) return Vector::Zero;

    _wantedVelocity = Normalized(Flat(_target - position)) * _speed;
    if (!IsWalking()) {
        _velocity = _wantedVelocity;
        _impatience = 0;
    }
    _lastAskedTime = Time::Now();

    const float remaining = FlatDistance(position, _endOfPath);
    // The sampling favours the velocity it has, and one that has come to a standstill against a wall would keep to it
    // for ever. Held up for long enough, it looks afresh from the way that it wants to go.
    const Vec3 current = _impatience >= 1 ? _wantedVelocity : _velocity;
    const AvoidanceDisc self{WithY(position, Position().y), _radius * (1 - MaxSqueeze * _impatience), current,
                             _wantedVelocity};
    _velocity = GetSystem<NavigationSystem>().Avoid(*this, self, _maxSpeed, remaining);
    TrackPatience(deltaTime);
    return ClampLength(_velocity * deltaTime, remaining);
}

// Without this, two crowds that meet in a doorway would wait for each other for ever.
void AvoidanceAgent::TrackPatience(float deltaTime) {
    const bool heldUp = Dot(_velocity, _wantedVelocity) < HeldUpPace * LengthSquared(_wantedVelocity);
    _impatience = MoveTowards(_impatience, heldUp ? 1.0f : 0.0f, deltaTime / SecondsToLosePatience);
}

}  // namespace engine
