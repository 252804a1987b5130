#pragma once

#include "bake/frame/BakeContext.h"
#include "engine/assets/Data.h"

namespace bake {

/// Gathers the events of one recipe into the bank that the game reads: ADDRESS.bank, with its clips in ADDRESS/.
class BankWriter {
public:
    /// `defaults` lies beneath the settings of every event.
    BankWriter(BakeContext& context, engine::Data defaults);

    /// Moves the members that concern playing, and not making, a sound from a recipe entry into the result.
    static engine::Data TakeEventSettings(engine::Data& entry);

    /// Writes a clip and returns its address.
    std::string AddClip(std::string_view name, std::string_view extension, std::string bytes);
    /// `event` holds the settings and "clips". The event named "" is the one at the recipe's own address.
    void AddEvent(std::string_view name, const engine::Data& event);
    void Finish();

private:
    BakeContext& _context;
    engine::Data _defaults;
    engine::Data _events = engine::Data::Object();
};

}  // namespace bake
