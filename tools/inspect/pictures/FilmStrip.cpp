/*
 * Shows one subject at evenly timed moments of each motion, in rows of captioned pictures.
 * MakeFilmStrip passes the motions one by one to Film, which builds a fresh subject, has Prepare
 * choose the animator layer and adds its cells to a shared list. Tile breaks that list into rows
 * of options.frames, so Film must add exactly that many cells for each angle.
 */
#include "inspect/pictures/FilmStrip.h"

#include "engine/animation/Animator.h"
#include "inspect/pictures/Caption.h"
#include "inspect/pictures/Studio.h"

namespace inspect {

using namespace engine;

namespace {

/// Finds the layer that has the state and lets it show. A clip gets a controller of its own.
int Prepare(Animator& animator, const std::string& motion) {
    if (motion.find('/') != std::string::npos) {
        // A slash marks the address of a clip. It becomes the name of the only state too, so Play
        // finds it by the same string.
        const Data layer = Data().Set("states", Data().Set(motion, motion));
        animator.SetController(Data().Set("layers", Data().Set("Base", layer)).As<Asset<AnimatorController>>());
    }
    for (int layer = 0; layer < animator.LayerCount(); ++layer) {
        if (!animator.Controller()->layers[layer].FindState(motion)) continue;
        animator.SetLayerWeight(layer, 1);
        return layer;
    }
    throw std::invalid_argument(fmt::format("{} has no state \"{}\"", animator.Owner().Name(), motion));
}

void Film(const std::string& motion, const StripOptions& options, Studio& studio, std::vector<Bitmap>& cells) {
    SceneObject& subject = Studio::Build(options.subject);
    const Ref<Animator> own = subject.GetComponentInChildren<Animator>();
    Animator& animator = own ? *own : subject.AddComponent<Animator>();
    const int layer = Prepare(animator, motion);
    const AnimatorState& state = *animator.Controller()->layers[layer].FindState(motion);

    // A loop's last picture would repeat its first.
    const auto poseAt = [&](int frame) {
        // With 8 frames of a 2 s motion, a loop is shown at 0, 0.25 up to 1.75 s, and any other at
        // 0, 0.29 up to 2 s. Only Play gets the share held to 0.999, so the last caption still
        // gives the full length.
        const float share = static_cast<float>(frame) / static_cast<float>(options.frames - (state.loop ? 0 : 1));
        animator.Play(motion, layer, Min(share, 0.999f));
        animator.Advance(0);
        return share * state.length;
    };
    // The points of every pose are gathered before the first picture, so that the camera's
    // distance stays the same along a row.
    std::vector<Vec3> reach;
    for (int frame = 0; frame < options.frames; ++frame) {
        poseAt(frame);
        std::ranges::copy(Measure(subject).points, std::back_inserter(reach));
    }

    for (const Vec2& angles : options.angles) {
        for (int frame = 0; frame < options.frames; ++frame) {
            const float time = poseAt(frame);
            Bitmap& cell = cells.emplace_back(options.tile, options.tile + CaptionHeight);
            cell.Paste(studio.Photograph(reach, angles, options.tile), 0, CaptionHeight);
            WriteCaption(cell, {0, 0}, cell.width,
                         frame == 0 ? motion.substr(motion.find('#') + 1) : fmt::format("{:.2f} s", time));
        }
    }
    // The next motion builds its own subject in the same world, and this one would stand in its
    // pictures.
    subject.SetActive(false);
}

}  // namespace

Bitmap MakeFilmStrip(const StripOptions& options) {
    Studio studio(false);
    std::vector<Bitmap> cells;
    for (const std::string& motion : options.motions) Film(motion, options, studio, cells);
    return Tile(cells, options.frames);
}

}  // namespace inspect
