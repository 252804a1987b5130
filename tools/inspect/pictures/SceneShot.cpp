/*
 * Steps a running engine and photographs its scene from a list of viewpoints. TakeShot lets the
 * game play first, then moves a Tripod to each viewpoint, runs a few more frames and takes the
 * picture with its draw counts. The Tripod hooks into the frame loop and sets the main camera
 * again in each frame, so a viewpoint takes effect only when frames are run after MoveTo.
 */
#include "inspect/pictures/SceneShot.h"

#include "engine/render/pipeline/Camera.h"
#include "engine/render/pipeline/Rendering.h"
#include "engine/scene/Engine.h"
#include "inspect/pictures/Caption.h"

namespace inspect {

using namespace engine;

namespace {

constexpr int SettlingFrames = 8;

/// Holds the main camera in place against whatever else steers it.
class Tripod final : public Object {
public:
    explicit Tripod(std::optional<float> fieldOfView) : _fieldOfView(fieldOfView) {
        FrameLoop::Insert(Phase::BeginRender, "Tripod", this, &Tripod::Hold, std::numeric_limits<int>::min());
    }

    void MoveTo(const Viewpoint& view) { _pose = {view.position, Euler(view.look.y, view.look.x, 0)}; }

private:
    // Without a pose the scene steers its own camera, and only a given field of view is forced on
    // it. With a pose but no main camera, one is made and tagged so that Camera::Main can find it.
    void Hold() const {
        if (_pose && !Camera::Main()) {
            SceneObject::Create("Camera").AddComponent<Camera>().Owner().SetTag(std::string(Camera::MainTag));
        }
        const Ref<Camera> camera = Camera::Main();
        if (camera && _pose) camera->Owner().SetWorldPose(*_pose);
        if (camera && _fieldOfView) camera->SetFieldOfView(*_fieldOfView);
    }

    std::optional<Pose> _pose;
    std::optional<float> _fieldOfView;
};

void RunFrames(int count) {
    for (int frame = 0; frame < count; ++frame) Engine::Current().Step();
}

}  // namespace

Shot TakeShot(const ShotOptions& options) {
    Tripod tripod(options.fieldOfView);
    // The first viewpoint is set before the opening frames, so that the game plays them with the
    // camera already there.
    if (!options.views.empty()) tripod.MoveTo(options.views.front());
    RunFrames(RoundToInt(options.seconds * Time::TargetFrameRate()));

    // A still can afford the edges that a graphics processor would draw.
    Rendering::Settings().filterEdgesInSoftware = false;
    Shot shot;
    std::vector<Bitmap> pictures;
    for (size_t index = 0; index < Max(options.views.size(), 1); ++index) {
        if (!options.views.empty()) tripod.MoveTo(options.views[index]);
        RunFrames(SettlingFrames);
        const Ref<Camera> camera = Camera::Main();
        // Rendering::Picture needs a camera, so a scene without a main one gets a screenshot even
        // if overlays are off.
        const bool wholeScreen = options.overlays || !camera;
        Bitmap& picture = pictures.emplace_back(wholeScreen ? Rendering::Screenshot()
                                                            : Rendering::Picture(*camera, camera->PixelSize()));
        shot.stats.push_back(Rendering::Stats());
        if (options.views.size() < 2) continue;
        const Viewpoint& view = options.views[index];
        WriteCaption(picture, {0, 0}, Min(picture.width, 440),
                     fmt::format("at {:g} look {:g}", view.position, view.look));
    }
    shot.picture = Tile(pictures, 2);
    return shot;
}

}  // namespace inspect
