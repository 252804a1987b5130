#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Query.h"

/// Questions about the physical world, and its settings. Main thread only. Queries see every change made so far.
/// Those that take a buffer fill it from the front, nearest first, and return the count. A ray does not hit a collider
/// that it starts in; a sphere or capsule hits it at distance 0.
namespace engine::Physics {

/// What every query does first: the world takes up what has moved since. For a caller that leaves a query out where
/// it used to ask one, so that the world goes on exactly as it did.
void SyncTransforms();

std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = Infinity, QueryFilter filter = {});
int RaycastAll(const Ray& ray, std::span<RaycastHit> hits, float maxDistance = Infinity, QueryFilter filter = {});
std::optional<RaycastHit> Linecast(Vec3 from, Vec3 to, QueryFilter filter = {});

std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance = Infinity,
                                     QueryFilter filter = {});
int SphereCastAll(const Ray& ray, float radius, std::span<RaycastHit> hits, float maxDistance = Infinity,
                  QueryFilter filter = {});

/// `start` and `end` are the centres of a capsule's caps.
std::optional<RaycastHit> CapsuleCast(Vec3 start, Vec3 end, float radius, Vec3 direction, float maxDistance = Infinity,
                                      QueryFilter filter = {});
int CapsuleCastAll(Vec3 start, Vec3 end, float radius, Vec3 direction, std::span<RaycastHit> hits,
                   float maxDistance = Infinity, QueryFilter filter = {});

int OverlapSphere(Vec3 center, float radius, std::span<Ref<Collider>> found, QueryFilter filter = {});
int OverlapBox(const Pose& pose, Vec3 halfExtents, std::span<Ref<Collider>> found, QueryFilter filter = {});
int OverlapCapsule(Vec3 start, Vec3 end, float radius, std::span<Ref<Collider>> found, QueryFilter filter = {});
bool CheckSphere(Vec3 center, float radius, QueryFilter filter = {});
/// The colliders whose boxes meet the box, whatever their shapes, and far cheaper to ask than an overlap: a look round
/// that may also find some that do not touch it. Oldest first.
int OverlapBounds(const Bounds& bounds, std::span<Ref<Collider>> found, QueryFilter filter = {});

/// Both answer on all workers and return when they are done, so that nothing can move meanwhile. Command i owns the
/// entries from `i * maxHits` on; those that it does not fill have no collider. They throw if the buffer is too short.
void CastBatch(std::span<const CastCommand> commands, std::span<RaycastHit> hits, int maxHits = 1,
               int commandsPerJob = 16);
void OverlapSphereBatch(std::span<const OverlapSphereCommand> commands, std::span<Ref<Collider>> found, int maxHits,
                        int commandsPerJob = 16);

/// The surfaces of all solid colliders that never move: those without a body, and those of a held jointed root. Three
/// corners to a triangle, clockwise from outside.
std::vector<Vec3> StaticTriangles(LayerMask layers = LayerMask::Everything);

Vec3 Gravity();
void SetGravity(Vec3 gravity);
bool LayersCollide(int a, int b);
void SetLayersCollide(int a, int b, bool collide);
/// Joules per kilogram, for bodies without a threshold of their own.
float SleepThreshold();
void SetSleepThreshold(float threshold);
/// A hint, which counts only when it is above the solver's own number.
int SolverIterations();
void SetSolverIterations(int count);
/// While it is off, steps go by without moving anything.
bool IsSimulating();
void SetSimulating(bool simulating);
int AwakeBodyCount();

}  // namespace engine::Physics
