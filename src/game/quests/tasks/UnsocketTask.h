#pragma once

#include "game/core/tags/ITag.h"
#include "game/quests/core/QuestTask.h"

namespace fernwick {

class IHintableTarget;
class SocketBase;
class SocketHintableTag;
class Socketable;

/// Done when an item of the chosen kinds is taken out of the one socket whose tag it names; the socket is marked
/// meanwhile. A socket that is empty already when the task starts does not count.
class UnsocketTask final : public QuestTask {
public:
    static void Describe(Schema<UnsocketTask>& schema);

    void OnRegisterQuest(bool) override {}
    void InitializeTask() override;
    void StartTask() override;
    void ShowTask() override { StartTask(); }
    void HideTask() override;
    void CompleteTask() override;
    void ReleaseTask() override;

    Ref<SocketBase> TargetSocket() const { return _socket; }
    bool IsSocketHinted() const { return _socketHinted != nullptr; }

private:
    void Listen(bool on);
    void OnSocketUnattached(SocketBase& socket, Socketable& socketable);
    void MakeSocketHint();
    void ReleaseSocketHint();

    TypeReference _socketType;  ///< The tag on the socket's object.
    bool _findInactiveSurfaces = false;
    std::vector<PickupTypes> _socketableTypes;  ///< Empty takes every kind, and an item of none.

    Ref<SocketHintableTag> _socketTag;
    Ref<SocketBase> _socket;
    Ref<IHintableTarget> _socketHinted;
};

}  // namespace fernwick
