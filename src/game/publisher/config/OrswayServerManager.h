#pragma once

#include <optional>
#include <string>

#include "engine/platform/Http.h"
#include "engine/scene/routines/Routine.h"
#include "game/core/Game.h"

namespace fernwick {

class OrswayManager;

/// The requests that the kit makes. Each routine leaves its result empty unless a whole, successful answer came in
/// time, and ends at once when there is no address to ask.
class OrswayServerManager {
public:
    explicit OrswayServerManager(OrswayManager& kit) : _kit(kit) {}

    /// Asks which document this game and version should use.
    Routine GetVersions(std::string* body) const;
    /// A document may lie on any host, so it is fetched without credentials.
    Routine GetDocument(std::string url, std::string* body) const;
    /// Unix seconds.
    Routine GetServerTime(std::optional<int>* time) const;

private:
    /// The versions request, from the server's root.
    std::string BuildRemoteConfigUrl() const;
    HttpRequest SignedRequest(const std::string& path, float timeout) const;

    OrswayManager& _kit;
};

}  // namespace fernwick
