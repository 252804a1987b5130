/*
 * Writes to the EventJournal what a real bridge would send or show. Init opens a session with a
 * new id and a count from zero, and has to run before SendEvent for events to carry that id.
 */
#include "game/publisher/local/LocalBridge.h"

#include "engine/platform/Device.h"
#include "engine/platform/Digest.h"
#include "engine/scene/Engine.h"
#include "game/core/Game.h"
#include "game/publisher/local/EventJournal.h"

namespace fernwick {

void LocalBridge::Init(std::string_view, std::string_view) {
    _sessionId = Device::NewUniqueId();
    _eventSeq = 0;
}

void LocalBridge::SendEvent(std::string_view eventName, std::string_view json, std::string_view fps) {
    Data details;
    // The count rises first, so a session's first event is number 1 and EventSeq matches the last
    // one written. Parsing the text nests it as data instead of a quoted string.
    details.Set("session", _sessionId).Set("seq", ++_eventSeq).Set("record", Data::Parse(json));
    if (!fps.empty()) details.Set("fps", fps);
    EventJournal::Append("event", eventName, std::move(details));
}

// No store has signed this build, so its version stands in for a certificate.
std::string LocalBridge::AppSignatureHash() const { return Md5Hex(Engine::Current().Version()); }

// These three leave a trace in the journal and open nothing.
void LocalBridge::ShowHestrelPrivacyOptions() { EventJournal::Append("bridge", "privacy_options"); }
void LocalBridge::ShowRatePopup() { EventJournal::Append("bridge", "rate_popup"); }
void LocalBridge::InitializeLindeth() { EventJournal::Append("bridge", "social_init"); }

}  // namespace fernwick
