/*
 * Gives an object a marker while the camera is near and the object waits for something, checking
 * every frame. The base class handles distance, creation and release; the subclasses only answer
 * IsWaiting from their item or socket. The distances come from one shared record, fetched in
 * Start, and without it Update does nothing.
 */
#include "game/hud/hints/ExternalToolHintable.h"

#include "engine/render/pipeline/Camera.h"
#include "game/core/records/RecordService.h"
#include "game/grab/sockets/SocketBase.h"
#include "game/grab/sockets/Socketable.h"
#include "game/hud/hints/ExternalToolHintConfig.h"
#include "game/hud/hints/HintTargeter.h"
#include "game/player/items/IItem.h"

namespace fernwick {
namespace {

// Without the record nothing is marked by these; that is said once, not by each of them.
Asset<ExternalToolHintConfig> FetchConfig(const RecordService& records) {
    static const RecordService* asked = nullptr;
    static Asset<ExternalToolHintConfig> config;
    // Asks again only when a different record service turns up. A failed lookup is remembered too,
    // which keeps the error from repeating for each object.
    if (asked != &records) {
        asked = &records;
        config = records.GetRecord<ExternalToolHintConfig>();
        if (!config) Log::Error("No ExternalToolHintConfig among the records: nothing waiting for a tool is marked");
    }
    return config;
}

}  // namespace

void WaitingHintable::Describe(Schema<WaitingHintable>& schema) {
    schema.Field("hintOffset", &WaitingHintable::hintOffset).Field("incomeType", &WaitingHintable::incomeType);
}

void WaitingHintable::Inject(Container& services) { services.Fill(_hintTargeter, _recordService); }

void WaitingHintable::Start() { _config = FetchConfig(*_recordService); }

// A marker handed back and out again to something else is no longer this one's.
bool WaitingHintable::HoldsHint() const {
    // All three must hold: a marker was given, it is in use, and it still points at this object.
    return _hintTarget && _hintTarget->IsBusy() && _hintTarget->TargetTransform() == &Owner();
}

void WaitingHintable::Update() {
    if (!_config) return;
    const Ref<Camera> camera = Camera::Main();
    // The range includes its limit. Without a main camera nothing is in range, so a marker already
    // held is released.
    const bool inRange = camera && Distance(Owner().Position(), camera->Owner().Position()) <= _config->HintDistance;
    if (inRange && IsWaiting()) {
        // The check covers markers made by others too, so an object never gets a second one from
        // here.
        if (!_hintTargeter->IsTargetHinted(Owner())) CreateHint();
    } else {
        RemoveHint();
    }
}

void WaitingHintable::CreateHint() {
    if (HoldsHint()) return;
    _hintTarget =
        _hintTargeter->CreateHintFor({*this, Owner(), hintOffset, _config->ApproachDistance}, true, HintType::Auto);
}

void WaitingHintable::RemoveHint() {
    // Released only if still held, since the marker may by now serve another object. The reference
    // is dropped either way.
    if (HoldsHint()) _hintTargeter->ReleaseHint(_hintTarget);
    _hintTarget = nullptr;
}

void ExternalToolHintable::Describe(Schema<ExternalToolHintable>& schema) { schema.Extends<WaitingHintable>(); }

void ExternalToolHintable::Awake() { _item = GetComponent<IItem>(); }

bool ExternalToolHintable::IsWaiting() const {
    if (!_item || !_item->Available()) return false;
    const Ref<IExternalUsable> usable = _item->ExternalUsable();
    // An available item without an external use counts as waiting; one with a use stops waiting
    // once the required tool is held.
    return !usable || !usable->IsRequiredToolHeld();
}

void SocketHintable::Describe(Schema<SocketHintable>& schema) {
    schema.Extends<WaitingHintable>().Field("socket", &SocketHintable::socket);
}

void SocketHintable::Awake() {
    // A socket set in the scene data wins; the object's own component is only the fallback.
    if (!socket) socket = GetComponent<SocketBase>();
}

bool SocketHintable::IsWaiting() const { return socket && !socket->IsAttached(); }

void ToiletTubeHintable::Describe(Schema<ToiletTubeHintable>& schema) {
    schema.Extends<WaitingHintable>().Field("socketable", &ToiletTubeHintable::socketable);
}

void ToiletTubeHintable::Awake() {
    if (!socketable) socketable = GetComponent<Socketable>();
    _item = GetComponent<IItem>();
}

// The reverse of SocketHintable: this one waits while attached, and stops once it is unplugged or
// the item is unavailable.
bool ToiletTubeHintable::IsWaiting() const {
    return _item && _item->Available() && socketable && socketable->IsAttached();
}

}  // namespace fernwick
