#pragma once

#include "game/hud/taskitems/TaskItemOpenCondition.h"

namespace fernwick {

class Cigarette;
class HookahTube;

/// Met once the player has smoked both a cigarette, held or in the mouth, and a vape. Each part is kept in the save
/// as it is done, so after a restart only the missing one is wanted.
class SmokeOpenCondition final : public TaskItemOpenCondition {
public:
    static void Describe(Schema<SmokeOpenCondition>& schema);

    float Progress() const override;
    void Initialize() override;

private:
    void OnDestroy() override;
    Routine SubscribeRoutine();
    void OnCigarettePuff(Cigarette& cigarette, float puffTime);
    void OnVapePuff();
    void PartDone(bool& part, std::string_view suffix);
    void Unsubscribe();

    std::vector<Ref<Cigarette>> _cigarettes;
    std::vector<Ref<HookahTube>> _hookahTubes;
    bool _cigaretteSmoked = false;
    bool _vapeSmoked = false;
};

}  // namespace fernwick
