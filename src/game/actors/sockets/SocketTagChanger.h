#pragma once

#include <unordered_map>

#include "game/core/Game.h"

namespace fernwick {

class BodyReferencesModule;
class SocketBase;
class Socketable;

/// Gives whatever sits in one of the actor's body sockets a tag of its own while it is there, and its own tag back
/// when it leaves, so that hit receivers that go by tag do not take a guest's own drink for a weapon.
class SocketTagChanger final : public Component {
public:
    static void Describe(Schema<SocketTagChanger>& schema);

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnAttached(SocketBase& socket, Socketable& socketable, bool force);
    void OnUnattached(SocketBase& socket, Socketable& socketable);

    std::string _tagWhenAttached = "Untagged";

    Ref<BodyReferencesModule> _bodyReferences;
    /// The tag that each item had before it came, until it leaves.
    std::unordered_map<Ref<Socketable>, std::string> _tags;
};

}  // namespace fernwick
