/*
 * Keeps the time of the player's last piece of work and raises an event when it lies too far back.
 * Start gathers the watched objects once, StartMonitoring hooks their events through Listen and
 * starts the CheckIdleness routine, and StopMonitoring undoes both. The handlers all end in
 * ResetIdleTimer, which writes the time that the routine compares with the threshold. Start has to
 * run before StartMonitoring, since Listen walks the lists that Start fills.
 */
#include "game/boss/monitor/PlayerActivityMonitor.h"

#include "engine/scene/Time.h"
#include "game/messes/cockroaches/Cockroach.h"
#include "game/messes/dirt/Dirt.h"
#include "game/messes/fires/TrashFire.h"
#include "game/messes/graffiti/Graffity.h"
#include "game/messes/posters/Poster.h"
#include "game/messes/scraper/ScrapperCleanablesContainer.h"
#include "game/painting/agent/AgentCleanable.h"
#include "game/painting/brush/SimpleWorldspacePainter.h"

namespace fernwick {
namespace {

constexpr float CheckInterval = 1.5f;

template <class T>
std::vector<Ref<T>> EveryOne() {
    // Inactive objects are taken too, so that a mess switched on later is already in the lists.
    return FindComponents<T>(Inactive::Include);
}

}  // namespace

void PlayerActivityMonitor::Describe(Schema<PlayerActivityMonitor>& schema) {
    schema.Field("idleThreshold", &PlayerActivityMonitor::_idleThreshold);
}

void PlayerActivityMonitor::Start() {
    _dirts = EveryOne<Dirt>();
    _graffities = EveryOne<Graffity>();
    _trashFires = EveryOne<TrashFire>();
    _scrappers = EveryOne<ScrapperCleanablesContainer>();
    _cockroaches = EveryOne<Cockroach>();
    _posters = EveryOne<Poster>();
    _painters = EveryOne<SimpleWorldspacePainter>();
    _agentCleanables = EveryOne<AgentCleanable>();
}

void PlayerActivityMonitor::StartMonitoring() {
    if (_isMonitoring) return;
    Listen(true);
    // Idle time from before monitoring must not count, or the first check could report at once.
    _lastActivityTime = Time::Now();
    _isMonitoring = true;
    _check = StartRoutine(CheckIdleness());
}

void PlayerActivityMonitor::StopMonitoring() {
    if (!_isMonitoring) return;
    _isMonitoring = false;
    _check.Stop();
    Listen(false);
}

void PlayerActivityMonitor::ResetIdleTimer() {
    _lastActivityTime = Time::Now();
    OnActivityDetected();
}

void PlayerActivityMonitor::Listen(bool on) {
    // Each watched thing hears one listener of this monitor's, so leaving it takes exactly that one away; those gone
    // since are passed over.
    for (const Ref<Dirt>& dirt : _dirts) {
        if (!dirt) continue;
        dirt->OnStartDraw.RemoveAll(this);
        if (on) {
            // A stroke on a stain already cleared is no work and leaves the timer alone.
            dirt->OnStartDraw.Add(this, [this](Dirt& stain) {
                if (!stain.IsCleared()) ResetIdleTimer();
            });
        }
    }
    for (const Ref<Graffity>& graffity : _graffities) {
        if (!graffity) continue;
        graffity->OnBeginDraw.RemoveAll(this);
        if (on) {
            graffity->OnBeginDraw.Add(this, [this, tag = graffity] {
                if (tag && !tag->FullyPainted()) ResetIdleTimer();
            });
        }
    }
    // These count whenever they happen: a fire put out, a piece scraped off, a cockroach killed, a poster down, a
    // brush's stroke begun, an agent's cleaning begun.
    const auto listen = [&](const auto& watched, auto event, auto heard) {
        for (const auto& thing : watched) {
            if (!thing) continue;
            ((*thing).*event).RemoveAll(this);
            if (on) ((*thing).*event).Add(this, heard);
        }
    };
    // The events differ in their arguments, so each call brings a handler of the matching shape.
    listen(_trashFires, &TrashFire::OnClear, [this] { ResetIdleTimer(); });
    listen(_scrappers, &ScrapperCleanablesContainer::OnPartDisconnected,
           [this](ScrapperCleanablesContainer&) { ResetIdleTimer(); });
    listen(_cockroaches, &Cockroach::OnKilled, [this] { ResetIdleTimer(); });
    listen(_posters, &Poster::OnDisconnect, [this](Poster&) { ResetIdleTimer(); });
    listen(_painters, &SimpleWorldspacePainter::OnStartPaint, [this](IPaintableContainer&) { ResetIdleTimer(); });
    listen(_agentCleanables, &AgentCleanable::OnStartCleaning, [this] { ResetIdleTimer(); });
}

Routine PlayerActivityMonitor::CheckIdleness() {
    for (;;) {
        co_await Seconds(CheckInterval);
        if (!_isMonitoring) co_return;
        if (Time::Now() - _lastActivityTime >= _idleThreshold) {
            // The time is then written directly, because ResetIdleTimer would also raise
            // OnActivityDetected and pass idleness off as work. A listener may call StopMonitoring
            // from in here, hence the second look at the flag below.
            OnIdleDetected();
            // The next report wants a whole threshold of idleness again.
            _lastActivityTime = Time::Now();
        }
        if (!_isMonitoring) co_return;
    }
}

}  // namespace fernwick
