/*
 * Brings a piece down once none of its senders is connected any more, checked anew each time one
 * of them comes off. Its own Disconnect raises the same event, so a piece hanging on this one can
 * follow in turn.
 */
#include "game/messes/scraper/ScrapperCleanableDisconnectListener.h"

#include "game/messes/scraper/ScrapperCleanable.h"

namespace fernwick {

using Self = ScrapperCleanableDisconnectListener;

void ScrapperCleanableDisconnectListener::Describe(Schema<ScrapperCleanableDisconnectListener>& schema) {
    schema.Required("senders", &Self::_senders);
}

void ScrapperCleanableDisconnectListener::Awake() {
    _cleanable = GetComponent<ScrapperCleanable>();
    if (!_cleanable) throw std::invalid_argument(Owner().Path() + " falls with others, but is no piece of a patch");
    // Empty entries go before OnEnable subscribes to the senders and OnDisconnect dereferences
    // them.
    std::erase_if(_senders, [](const Ref<ScrapperCleanable>& sender) { return !sender; });
}

void ScrapperCleanableDisconnectListener::OnEnable() {
    for (const Ref<ScrapperCleanable>& sender : _senders)
        ListenWhileEnabled(sender, &ScrapperCleanable::OnDisconnect, &Self::OnDisconnect);
}

void ScrapperCleanableDisconnectListener::OnDisconnect(ScrapperCleanable&) {
    if (!_cleanable->IsConnected()) return;
    // With two senders, the first to come off finds the other still connected and changes nothing;
    // the second brings the piece down.
    if (std::ranges::any_of(_senders, [](const Ref<ScrapperCleanable>& sender) { return sender->IsConnected(); }))
        return;
    _cleanable->Disconnect();
}

}  // namespace fernwick
