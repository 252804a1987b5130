#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/minigames/events/ScriptedEvent.h"
#include "soak/Bot.h"

namespace fernwick::soak {

/// Game seconds that a step of a long purpose plays, give or take what it was doing when they ran out: a mini game,
/// a show or a long wait goes on over many steps, so that one that gets nowhere is given up when its patience ends.
constexpr float StepSeconds = 5;

/// Waits for `condition` for one step at most: Done once it holds, Going while less than `seconds` have passed since
/// `since`, and GivenUp once they have.
Progress WaitAStep(test::Player& player, double since, float seconds, const std::function<bool()>& condition);

/// The way into a mini game or a show that starts at a button: walks up before it, waits for the advertisement to be
/// ready and looks at the plate until the game begins, a step at a time.
class SetPieceStart {
public:
    /// `button` is the path of the stand's button, `advertisement` the placement that it shows.
    SetPieceStart(std::string button, std::string advertisement)
        : _button(std::move(button)), _advertisement(std::move(advertisement)) {}

    /// Nothing once the game plays, from then on; until then how its start stands: Going, or GivenUp when no
    /// advertisement came, the game did not begin, or it was already playing.
    std::optional<Progress> Begin(Bot& bot, const Ref<ScriptedEvent>& event);
    /// When the game began.
    double Began() const { return _since; }
    /// Where the stand's button is.
    std::optional<Vec3> Where() const { return test::Player::Find(_button).Position(); }
    /// Once the game is over or left, waits for the view to come back to the button and looks away from its plate,
    /// which would start the game again.
    void LookAway(Bot& bot) const;

private:
    enum class Stage { Walk, Advertisement, Fill, Playing };

    Progress Step(Bot& bot, const Ref<ScriptedEvent>& event);

    std::string _button;
    std::string _advertisement;
    Stage _stage = Stage::Walk;
    double _since = 0;
};

/// Leaves the game through the exit on `panel`, saying yes to the question; true if it ended.
bool LeaveThroughPanel(test::Player& player, std::string_view panel, const Ref<ScriptedEvent>& event);

}  // namespace fernwick::soak
