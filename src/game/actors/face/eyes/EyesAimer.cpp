#include "game/actors/face/eyes/EyesAimer.h"

#include "engine/jobs/Jobs.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"
#include "game/actors/face/eyes/EyesModule.h"

namespace fernwick {
namespace {

/// After the update list's steps before drawing, where the eyes gather their aims.
constexpr int AfterTheUpdates = 50;
/// Before the cameras cull and the world's canvases are refreshed: the skinner reads the bones from then on.
constexpr int BeforeTheCulling = -75;
/// A guest's two eyes are a few thousand instructions: fewer in a batch would cost more in handing them out.
constexpr int GuestsInABatch = 4;

}  // namespace

EyesAimer::EyesAimer() {
    FrameLoop::Insert(Phase::BeginRender, "EyesAimer.Aim", this, &EyesAimer::Schedule, AfterTheUpdates);
    FrameLoop::Insert(Phase::Culling, "EyesAimer.Show", this, &EyesAimer::Apply, BeforeTheCulling);
}

EyesAimer::~EyesAimer() { _job.Complete(); }

void EyesAimer::Add(const Aim& aim) {
    // Aims that found no step to show them, gathered before the aimer had its steps, show late rather than never.
    if (_frame != Time::FrameCount()) Apply();
    _frame = Time::FrameCount();
    _aims.push_back(aim);
}

void EyesAimer::Forget(const EyesModule& module) {
    _job.Complete();
    for (Aim& aim : _aims) {
        if (aim.module == &module) aim.module = nullptr;
    }
}

void EyesAimer::Schedule() {
    if (_aims.empty() || !_job.IsEmpty()) return;
    _job = Jobs::ParallelFor(static_cast<int>(_aims.size()), GuestsInABatch, [this](int i) {
        Aim& aim = _aims[static_cast<size_t>(i)];
        if (aim.module) aim.module->AimEyes(aim);
    });
    Jobs::Kick();
}

void EyesAimer::Apply() {
    Schedule();
    std::exchange(_job, {}).Complete();
    for (const Aim& aim : _aims) {
        if (aim.module) aim.module->ShowAim(aim);
    }
    _aims.clear();
}

}  // namespace fernwick
