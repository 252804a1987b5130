#include "engine/navigation/AvoidanceAgent.h"

#include "engine/navigation/NavigationSystem.h"

namespace engine {
namespace {

constexpr float AdviceLifetime = 0.15f;  // Seconds without a question after which an agent counts as standing.
constexpr float HeldUpPace = 0.3f;       // Of the wanted speed.
constexpr float MaxSqueeze = 0.7f;       // Of the radius, past others who walk.
// Past those who stand still, who make no room, less: walkers of 0.3 m, with bodies of 0.25 m, come to brush them, and
// pass between two who stand 0.84 m apart or more, but never between two closer together.
constexpr float MaxStandingSqueeze = 0.6f;
constexpr float SecondsToLosePatience = 2;

}  // namespace

void AvoidanceAgent::Describe(Schema<AvoidanceAgent>& schema) {
    schema.Field("radius", &AvoidanceAgent::_radius).Field("squeezedPast", &AvoidanceAgent::_squeezedPast);
}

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

float AvoidanceAgent::RoomNeeded() const { return IsWalking() ? SqueezedRadius(MaxStandingSqueeze) : _radius; }

void AvoidanceAgent::FindKeptOffNear(Vec3 point, float range, std::vector<NavDisc>& discs) const {
    GetSystem<NavigationSystem>().FindStandingNear(*this, point, range, RoomNeeded(), discs);
}

float AvoidanceAgent::SqueezedRadius(float most) const { return _radius * (1 - most * _impatience); }

AvoidanceDisc AvoidanceAgent::AsSeenByOthers() const {
    if (!IsWalking()) return {Position(), _radius};
    return {Position(), _radius, _velocity, _wantedVelocity, true};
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
    const AvoidanceDisc self{WithY(position, Position().y), SqueezedRadius(MaxStandingSqueeze), current,
                             _wantedVelocity, true};
    _velocity = GetSystem<NavigationSystem>().Avoid(*this, self, SqueezedRadius(MaxSqueeze), _maxSpeed, remaining);
    TrackPatience(deltaTime);
    return ClampLength(_velocity * deltaTime, remaining);
}

// Without this, two crowds that meet in a doorway would wait for each other for ever.
void AvoidanceAgent::TrackPatience(float deltaTime) {
    const bool heldUp = Dot(_velocity, _wantedVelocity) < HeldUpPace * LengthSquared(_wantedVelocity);
    _impatience = MoveTowards(_impatience, heldUp ? 1.0f : 0.0f, deltaTime / SecondsToLosePatience);
}

}  // namespace engine
