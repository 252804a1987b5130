/*
 * Photographs each subject from the given angles and joins the results into one captioned sheet.
 * Subjects are built, stepped, measured and destroyed one at a time in the same engine, and each
 * gets a cell with its views side by side above the caption. The studio is shared by all of them.
 */
#include "inspect/pictures/ContactSheet.h"

#include "engine/render/renderers/LodGroup.h"
#include "engine/scene/Engine.h"
#include "inspect/pictures/Caption.h"
#include "inspect/pictures/Studio.h"

namespace inspect {

using namespace engine;

namespace {

// A subject that lists no files is taken as the address of a single asset.
std::vector<std::string> ExpandFolders(std::span<const std::string> subjects) {
    std::vector<std::string> addresses;
    for (const std::string& subject : subjects) {
        std::vector<std::string> listed = Assets::List(subject, subject.starts_with("models") ? ".glb" : ".json");
        if (listed.empty()) listed = {subject};
        addresses.insert(addresses.end(), listed.begin(), listed.end());
    }
    return addresses;
}

// Gives the points that the camera must take in. A given radius replaces measuring; with none, a
// target without any points gets 0.25. Either way the six points lie on both sides of the target
// along each axis.
Geometry Framed(const SceneObject& subject, const SheetOptions& options) {
    const Ref<SceneObject> focus = options.focus.empty() ? nullptr : subject.Find("**/" + options.focus);
    if (!focus && !options.focus.empty()) Log::Warning("{} has no object {}", subject.Name(), options.focus);
    const SceneObject& target = focus ? *focus : subject;
    Geometry geometry = options.radius > 0 ? Geometry() : Measure(target);
    if (geometry.points.empty()) {
        const float radius = options.radius > 0 ? options.radius : 0.25f;
        for (const Vec3& axis : {Vector::Right, Vector::Up, Vector::Forward}) {
            geometry.points.insert(geometry.points.end(),
                                   {target.Position() + axis * radius, target.Position() - axis * radius});
        }
    }
    return geometry;
}

/// Returns the caption.
std::string DrawSubject(const std::string& address, const SheetOptions& options, Studio& studio, Bitmap& cell) {
    SceneObject& subject = Studio::Build(address);
    Engine& engine = Engine::Current();
    for (const Ref<LodGroup>& group : subject.GetComponentsInChildren<LodGroup>()) {
        group->ForceLevel(options.detailLevel);
        group->Choose({}, 1);
    }
    // Counts from 0 up to and including the limit, so the subject is stepped once even for 0
    // seconds.
    for (int frame = 0; frame <= options.seconds * Time::TargetFrameRate(); ++frame) engine.Step();

    const Geometry framed = Framed(subject, options);
    const int tile = cell.height - CaptionHeight;
    for (int column = 0; const Vec2& angles : options.angles) {
        cell.Paste(studio.Photograph(framed.points, angles, tile), column++ * tile, CaptionHeight);
    }

    // Measures the whole subject for the caption, even when the views frame only a part of it, and
    // does so before it is destroyed.
    const Geometry whole = Measure(subject);
    const Bounds bounds = Bounds::Around(whole.points);
    subject.Destroy();
    engine.Step();
    return fmt::format("{}   {:.2f} x {:.2f} x {:.2f}, y from {:.2f}   {} tris", address.substr(address.find('/') + 1),
                       bounds.Size().x, bounds.Size().y, bounds.Size().z, bounds.Min().y, whole.triangles);
}

}  // namespace

// Needs at least one subject, since the tiling does.
Bitmap MakeContactSheet(const SheetOptions& options) {
    const std::vector<std::string> addresses = ExpandFolders(options.subjects);
    const size_t count = addresses.size();
    const int columns = options.columns > 0 ? options.columns : count <= 3 ? 1 : count <= 12 ? 2 : 3;
    const int views = static_cast<int>(options.angles.size());
    // Shares 1800 pixels among the views across the sheet, up to a limit: 3 columns of 2 views
    // give 300 each, while a lone subject with one view gets 560.
    const int tile = options.tile > 0 ? options.tile : Min(1800 / (columns * views), count == 1 ? 560 : 400);
    Studio studio(options.club);

    std::vector<Bitmap> cells;
    for (const std::string& address : addresses) {
        Bitmap& cell = cells.emplace_back(tile * views, tile + CaptionHeight);
        cell.Fill(studio.Background());
        // Stays as the caption if drawing breaks off, so the failed subject keeps its place in the
        // sheet.
        std::string caption = address + "   FAILED";
        Guarded(address, [&] { caption = DrawSubject(address, options, studio, cell); });
        WriteCaption(cell, {0, 0}, cell.width, caption);
    }
    return Tile(cells, columns);
}

}  // namespace inspect
