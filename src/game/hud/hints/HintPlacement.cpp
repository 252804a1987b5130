#include "game/hud/hints/HintPlacement.h"

#include "engine/render/pipeline/Camera.h"
#include "game/hud/hints/HintTarget.h"

namespace fernwick {
namespace {

/// Steps in which an arrow looks for a clear place along the edge, once round the frame.
constexpr int EdgeSteps = 400;

/// How far along the frame's edge a point on it lies, going round from the bottom left corner anticlockwise.
float AlongEdge(Vec2 point, Vec2 low, Vec2 size) {
    const Vec2 high = low + size;
    const std::array distances{Abs(point.y - low.y), Abs(point.x - high.x), Abs(point.y - high.y),
                               Abs(point.x - low.x)};
    switch (std::ranges::min_element(distances) - distances.begin()) {
        case 0: return point.x - low.x;
        case 1: return size.x + point.y - low.y;
        case 2: return size.x + size.y + high.x - point.x;
        default: return 2 * size.x + size.y + high.y - point.y;
    }
}

/// The reverse of AlongEdge, for any distance, round and round.
Vec2 EdgePoint(float along, Vec2 low, Vec2 size) {
    const float perimeter = 2 * (size.x + size.y);
    along = std::fmod(std::fmod(along, perimeter) + perimeter, perimeter);
    if (along < size.x) return low + Vec2(along, 0);
    if ((along -= size.x) < size.y) return low + Vec2(size.x, along);
    if ((along -= size.y) < size.x) return low + Vec2(size.x - along, size.y);
    return low + Vec2(0, size.y - (along - size.x));
}

Vec2 ClearOf(Vec2 point, std::span<const Rect> keepClear, Vec2 low, Vec2 size) {
    const auto clear = [&](Vec2 p) {
        return std::ranges::none_of(keepClear, [&](const Rect& r) { return r.Contains(p); });
    };
    if (clear(point)) return point;
    const float start = AlongEdge(point, low, size);
    const float step = 2 * (size.x + size.y) / EdgeSteps;
    for (int i = 1; i <= EdgeSteps / 2; ++i) {
        for (const float way : {1.0f, -1.0f}) {
            const Vec2 candidate = EdgePoint(start + way * step * static_cast<float>(i), low, size);
            if (clear(candidate)) return candidate;
        }
    }
    return point;
}

void PinToEdge(HintTarget& marker, const Camera& camera, const HintFrame& frame) {
    const Vec3 local = camera.Owner().InverseTransformPoint(marker.TargetPoint());
    const Vec2 way(local.x / camera.Aspect(), local.y);
    // Straight behind the camera, no edge is nearer than another.
    if (Length(way) <= 0.001f) return;

    const Vec2 halfSize = 0.5f - frame.margin;
    const Vec2 onEdge = way / Max(Abs(way.x) / halfSize.x, Abs(way.y) / halfSize.y);
    const Vec2 point = ClearOf(onEdge + 0.5f, frame.keepClear, frame.margin, 2.0f * halfSize);
    marker.SetWorldPosition(camera.ViewportToWorldPoint(Vec3(point, frame.depth)));
    marker.SetOutOfScreenDirection(std::atan2(way.x, way.y) * RadToDeg + 180);
}

bool BadgeOverControl(const HintTarget& marker, const Camera& camera, const HintFrame& frame) {
    if (frame.pointPast.empty()) return false;
    const Vec2 screen = camera.PixelSize();
    if (screen.x <= 0 || screen.y <= 0) return false;
    const Rect pixels = marker.BadgeScreenRect();
    const Rect badge = Rect::FromMinMax(pixels.Min() / screen, pixels.Max() / screen);
    return std::ranges::any_of(frame.pointPast, [&](const Rect& area) { return area.Overlaps(badge); });
}

}  // namespace

void PlaceHint(HintTarget& marker, const Camera& camera, const HintFrame& frame) {
    const Vec3 seen = camera.WorldToViewportPoint(marker.TargetPoint());
    const Vec2 halfSize = 0.5f - frame.margin;
    // What lies behind the stick or a button would have its badge hidden under it: it gets an arrow in a clear place
    // on the edge instead, as if it were out of the picture.
    const bool underControl =
        std::ranges::any_of(frame.pointPast, [&](const Rect& area) { return area.Contains(Vec2(seen)); });
    // A point above what it marks can be over the top of the picture while the thing itself is in it, as over the head
    // of somebody close by: that is marked by its badge, brought down into the picture, not by an arrow pointing up
    // past it.
    const bool markedInPicture = [&] {
        if (seen.z <= 0 || Abs(seen.x - 0.5f) > halfSize.x || seen.y <= 0.5f + halfSize.y) return false;
        const Vec3 marked = camera.WorldToViewportPoint(marker.MarkedPoint());
        return marked.z > 0 && marked.y <= 0.5f + halfSize.y;
    }();
    const bool inPicture =
        seen.z > 0 && Abs(seen.x - 0.5f) <= halfSize.x && (Abs(seen.y - 0.5f) <= halfSize.y || markedInPicture);
    if (inPicture && !underControl) {
        marker.RestoreTargetPosition();
        marker.FaceTowards(camera.Owner());
        // What lies just beside a control can still have its ring or its line of text drawn over it, where the thumb
        // hides it and seems to press it: that is pointed at from the edge too.
        if (!BadgeOverControl(marker, camera, frame)) {
            marker.SetAsInScreen();
            KeepBadgeInPicture(marker, camera, frame);
            return;
        }
    }
    marker.SetAsOutScreen();
    PinToEdge(marker, camera, frame);
    marker.FaceTowards(camera.Owner());
}

void KeepBadgeInPicture(HintTarget& marker, const Camera& camera, const HintFrame& frame) {
    const Vec2 screen = camera.PixelSize();
    const float height = screen.y;
    const Rect badge = marker.BadgeScreenRect();
    float top = (1 - frame.margin.y) * height;
    for (const Rect& panel : frame.overhead) {
        if (badge.Max().x > panel.Min().x * screen.x && badge.Min().x < panel.Max().x * screen.x)
            top = Min(top, panel.Min().y * height);
    }
    const float over = badge.Max().y - top;
    if (over <= 0 || height <= 0) return;
    const Vec3 seen = camera.WorldToViewportPoint(marker.Owner().Position());
    marker.SetWorldPosition(camera.ViewportToWorldPoint(seen - Vec3(0, over / height, 0)));
}

}  // namespace fernwick
