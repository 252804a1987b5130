/*
 * Swaps the tag of an item while it sits in a body socket. Enabling subscribes to both events of
 * every socket, and the two handlers work through one map that holds the original tag of each
 * attached item.
 */
#include "game/actors/sockets/SocketTagChanger.h"

#include "game/actors/references/BodyReferencesModule.h"
#include "game/grab/sockets/SocketBase.h"
#include "game/grab/sockets/Socketable.h"

namespace fernwick {

void SocketTagChanger::Describe(Schema<SocketTagChanger>& schema) {
    schema.Field("tagWhenAttached", &SocketTagChanger::_tagWhenAttached);
}

void SocketTagChanger::Inject(Container& services) { services.Fill(_bodyReferences); }

void SocketTagChanger::OnEnable() {
    for (const Ref<SocketBase>& socket : _bodyReferences->Sockets()) {
        if (!socket) continue;
        ListenWhileEnabled(socket, &SocketBase::Attached, &SocketTagChanger::OnAttached);
        ListenWhileEnabled(socket, &SocketBase::Unattached, &SocketTagChanger::OnUnattached);
    }
}

void SocketTagChanger::OnAttached(SocketBase&, Socketable& socketable, bool) {
    // An item that is reported attached twice keeps its first entry. Reading the tag again would
    // store the replacement tag as the original, and leaving would then restore the wrong one.
    const auto [entry, added] = _tags.try_emplace(socketable, socketable.Owner().Tag());
    if (added) socketable.Owner().SetTag(_tagWhenAttached);
}

void SocketTagChanger::OnUnattached(SocketBase&, Socketable& socketable) {
    const auto entry = _tags.find(socketable);
    // An item whose arrival was not recorded has no tag to restore and is left alone.
    if (entry == _tags.end()) return;
    socketable.Owner().SetTag(entry->second);
    _tags.erase(entry);
}

}  // namespace fernwick
