#pragma once

#include "game/core/tags/ITag.h"
#include "game/grab/hand/HandType.h"
#include "game/quests/core/QuestTask.h"

namespace fernwick {

class GripBase;
class IHintableTarget;
class SocketBase;
class SocketHintableTag;
class Socketable;
class SocketableHintableTag;

/// Done when one of the tagged items is put into the one socket whose tag it names. The first item found is marked
/// while the hand is empty; while the hand holds any of them, the socket is. What stood in the socket already, or an
/// item put into another socket of the same kind, does not count.
class PutOnTask final : public QuestTask {
public:
    static void Describe(Schema<PutOnTask>& schema);

    void OnRegisterQuest(bool) override {}
    void InitializeTask() override;
    void StartTask() override;
    void ShowTask() override { StartTask(); }
    void HideTask() override;
    void CompleteTask() override;
    void ReleaseTask() override;

    std::span<const Ref<Socketable>> FoundSocketables() const { return _socketables; }
    Ref<SocketBase> TargetSocket() const { return _socket; }
    bool IsSocketHinted() const { return _socketHinted != nullptr; }

private:
    void Listen(bool on);
    void OnGrabbedSocketable(GripBase& grip, HandType hand);
    void OnUngrabbedSocketable(GripBase& grip);
    void OnAttachSocktable(SocketBase& socket);
    Ref<SocketableHintableTag> GetPrimarySocketableTag() const;
    bool IsAnySocketableGrabbed() const;
    void MakeItemHint();
    void MakeSocketHint();
    void ReleaseItemHint();
    void ReleaseSocketHint();

    std::vector<PickupTypes> _socketableTypes;  ///< Empty takes every kind.
    TypeReference _socketType;                  ///< The tag on the socket's object.
    bool _findInactiveSurfaces = false;

    std::vector<Ref<SocketableHintableTag>> _socketableTags;
    std::vector<Ref<Socketable>> _socketables;  ///< Beside their tags.
    Ref<SocketHintableTag> _socketJointTag;
    Ref<SocketBase> _socket;
    Ref<IHintableTarget> _itemHinted;
    Ref<IHintableTarget> _socketHinted;
};

}  // namespace fernwick
