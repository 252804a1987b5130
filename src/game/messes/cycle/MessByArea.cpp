/*
 * Splits the messes of one zone into those on show and the rest, and keeps the two lists apart.
 * Initialize has to come first, since it alone fills `_messes`; it and Reinitialize both go
 * through FillTo, which tops up the shown ones and rebuilds the rest. Spawn and Reclaim move a
 * single mess across.
 */
#include "game/messes/cycle/MessByArea.h"

#include "game/core/utilities/RandomUtilities.h"

namespace fernwick {

void MessByArea::Initialize(const Messes& candidates, const Cleaned& cleaned) {
    _messes.clear();
    std::ranges::copy_if(candidates, std::back_inserter(_messes),
                         [&](Mess* mess) { return mess->IsInZone(_areaType); });
    _active.clear();
    FillTo(DrawTargetCount(), cleaned);
}

void MessByArea::Reinitialize() {
    // Must precede the loop: a Dirt stops being cleared once it is reset, so afterwards there
    // would be none to take out.
    const auto resetCount = std::erase_if(_active, [](Mess* mess) { return mess->IsCleared(); });
    for (Mess* mess : _messes) {
        if (mess->IsCleared()) mess->Reset();
    }
    _idleTime = 0;
    _isWorked = false;
    FillTo(RefillTargetCount(static_cast<int>(resetCount)));
    for (Mess* mess : _messes) mess->SetShown(IsActive(*mess));
}

void MessByArea::FillTo(int targetCount, const Cleaned& cleaned) {
    Messes spare;
    std::ranges::copy_if(_messes, std::back_inserter(spare),
                         [&](Mess* mess) { return !mess->IsInitialized() && !IsActive(*mess); });
    // With a target of 5 and 3 on show, 2 are drawn. One that `cleaned` accepts is skipped without
    // a substitute.
    for (Mess* mess : DrawSpare(spare, targetCount - static_cast<int>(_active.size()))) {
        if (cleaned && cleaned(*mess)) continue;
        _active.push_back(*mess);
        mess->Initialize();
    }
    _nonActive.clear();
    std::ranges::copy_if(_messes, std::back_inserter(_nonActive), [&](Mess* mess) { return !IsActive(*mess); });
}

MessByArea::Messes MessByArea::DrawSpare(const Messes& spare, int count) {
    return Utilities::GetRandomElements(spare, count);
}

int MessByArea::DrawTargetCount() const { return Random::Range(_minCount, _maxCount + 1); }

void MessByArea::Spawn(Mess& mess) {
    // The erase doubles as the test: a mess already on show, or of another area, is not found and
    // nothing happens.
    if (std::erase(_nonActive, Ref(mess)) == 0) return;
    _active.push_back(mess);
    mess.SetShown(true);
    mess.Initialize();
}

void MessByArea::Reclaim(Mess& mess) {
    mess.Reset();
    if (std::erase(_active, Ref(mess)) > 0) _nonActive.push_back(mess);
}

bool MessByArea::Age(float deltaTime, float interval) {
    if (!_updateAfterPause || !_isWorked) return false;
    _idleTime += deltaTime;
    // Stays true on later calls too, until the time is restarted or the area reinitialized.
    return _idleTime > interval;
}

}  // namespace fernwick
