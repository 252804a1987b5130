/*
 * Keeps a group's elements and decides whether its merged mesh is kept, rebuilt or dropped.
 * Requests to add or remove elements are queued and carried out in `UpdateGroup`, after a review
 * of those already there. `ScheduleCollectJob` then tests them for rest, `Evaluate` compares the
 * selection with the last one, and `PostBatchUpdate` switches the renderer and the elements over.
 * The element lists, the reviews and the pool's slab are matched by index, so an element must be
 * added to or removed from all of them together.
 */
#include "game/visuals/batcher/core/BatchGroup.h"

#include "engine/jobs/Jobs.h"
#include "engine/render/renderers/LodGroup.h"
#include "game/visuals/batcher/BatcherZeltoUtils.h"
#include "game/visuals/batcher/KqBatcher.h"
#include "game/visuals/batcher/jobs/RestTest.h"

namespace fernwick {
namespace {

/// A rest test takes a few nanoseconds, so it takes many to be worth a worker.
constexpr int ElementsForAWorker = 512;
constexpr float LodSizeShare = 1.0f / 20;

}  // namespace

void BatchGroup::Describe(Schema<BatchGroup>& schema) { schema.NoSettings(); }

void BatchGroup::Awake() {
    _pool = &KqBatcher::Instance().Pool();
    _slabHandle = _pool->AllocateSlab(0);
    _renderer = GetComponent<MeshRenderer>();
    if (!_renderer) throw MissingReference("A batch group needs a MeshRenderer");
}

void BatchGroup::OnEnable() {
    // Forgets the last selection, so that the first evaluation after enabling rebuilds the mesh if
    // anything rests, even the same elements as before.
    _hash = 0;
    if (_renderer) KqBatcher::Instance().RegisterGroup(*this);
}

void BatchGroup::OnDisable() { KqBatcher::Instance().RemoveGroup(*this); }

void BatchGroup::OnDestroy() {
    for (int index = 0; index < ElementsCount(); ++index) {
        if (BatchableBehaviour* element = OwnElement(index)) element->OnRemoveFromGroup();
    }
    KqBatcher::Instance().Pool().FreeSlab(_slabHandle);
    if (_renderer) _renderer->SetSharedMesh(nullptr);
}

void BatchGroup::AddObjectToGroup(BatchableBehaviour& element) {
    _modificationRequests.Request(RequestType::Add, element.InstanceId(), element, _elementIds);
}

void BatchGroup::RemoveObjectFromGroup(BatchableBehaviour& element) {
    _modificationRequests.Request(RequestType::Remove, element.InstanceId(), element, _elementIds);
}

TransformBasedBatchSharedData BatchGroup::GetSharedData(int dataIndex) const {
    // The collect job is given these records to work on, so it has to end first. The result is a
    // copy and stays valid when the pool changes.
    _collectJob.Complete();
    return _pool->SharedData(_slabHandle)[dataIndex];
}

BatchableBehaviour* BatchGroup::OwnElement(int index) const {
    BatchableBehaviour* element = _elements[index].Get();
    return element && element->_parentGroup.Get() == this ? element : nullptr;
}

void BatchGroup::UpdateGroup() {
    _canBatchGroup = CanBatchGroupCheck();
    // Runs before the requests are worked through, so that elements it finds destroyed leave in
    // this same pass.
    ReviewElements();
    while (_modificationRequests.Count() > 0) ProcessRequest(_modificationRequests.TakeNext());
}

void BatchGroup::ReviewElements() {
    const std::span<TransformBasedBatchSharedData> records = _pool->SharedData(_slabHandle);
    for (int index = 0; index < ElementsCount(); ++index) {
        // Most elements lie merged and look the same for minutes, and the element itself lies on lines of memory
        // that nothing else in the frame reads.
        if (KeepsItsReview(index)) continue;
        Reviewed& reviewed = _reviewed[size_t(index)];
        reviewed = {};
        BatchableBehaviour* element = _elements[index].Get();
        if (!element) {
            // A destroyed element can no longer be asked for its id, so the one kept in the list
            // is used.
            _modificationRequests.Request(RequestType::Remove, _elementIds[index], nullptr, _elementIds);
        } else if (!element->StillMergeable()) {
            // An element that cannot be merged for now is treated as if it had just moved; `Max`
            // keeps a longer wait that is already running.
            records[index].remainingTime = Max(records[index].remainingTime, RestTimeAfterMove);
            records[index].lastTime = Time::Now();
        } else if (const SceneObject* object = _transforms.Object(index)) {
            const MeshRenderer* renderer = element->_renderer.Get();
            reviewed = {renderer, element->_mesh.get(), element->_snapshot.get(), object->HierarchyVersion(),
                        renderer->LookVersion()};
        }
    }
}

bool BatchGroup::KeepsItsReview(int index) const {
    // A component that goes raises its object's hierarchy count, and the element keeps its renderer and its mesh for
    // life.
    const Reviewed& reviewed = _reviewed[size_t(index)];
    if (!reviewed.renderer) return false;
    const SceneObject* object = _transforms.Object(index);
    // The order matters: a changed hierarchy count can mean that the renderer is gone, so it is
    // compared before the renderer and the mesh are read through their plain pointers.
    return object && object->HierarchyVersion() == reviewed.hierarchy &&
           reviewed.renderer->LookVersion() == reviewed.look && &reviewed.mesh->Contents() == reviewed.snapshot;
}

void BatchGroup::ProcessRequest(const ListChangeRequest<Ref<BatchableBehaviour>>& request) {
    if (request.Type == RequestType::Remove) {
        // Looked up before the removal, after which this index may belong to another element.
        BatchableBehaviour* own = OwnElement(request.Index);
        RemoveInternalData(request.Index);
        if (own) own->OnRemoveFromGroup();
    } else if (BatchableBehaviour* element = request.Value.Get()) {
        if (!CanTake(element->MeshDataInstance())) return OnElementBatchAddRejected(*element);
        AddInternalData(*element);
        OnElementBatchAddSucceeded(*element);
        element->OnElementAddedToGroup();
    }
}

// Elements without tangents are taken in only while none in the group has them. Three without and
// then one with is fine; after that, another one without is rejected.
bool BatchGroup::CanTake(const CustomMeshData& mesh) const {
    using Flags = VertexAttributeFlags;
    const auto has = [](const CustomMeshData& data, Flags flag) {
        return IsContainsAttribute(data.availableAttributes, flag);
    };
    if (!has(mesh, Flags::Position) || !has(mesh, Flags::Normal)) return false;
    return has(mesh, Flags::Tangent) || std::ranges::none_of(_pool->MeshesData(_slabHandle), [&](const auto& other) {
               return has(other, Flags::Tangent);
           });
}

void BatchGroup::AddInternalData(BatchableBehaviour& element) {
    _elements.push_back(element);
    _elementIds.push_back(element.InstanceId());
    _transforms.Add(element.Owner());
    _reviewed.emplace_back();
    element._localElementIndex =
        _pool->AddElement(_slabHandle, element.CreateDefaultSharedData(), element.MeshDataInstance());
    element._parentGroup = this;
    // The group that had it before has no say any more, and this one will not draw it for a while.
    element.DrawItself(true);
}

void BatchGroup::RemoveInternalData(int index) {
    // The hash knows places and not elements, so it could miss that another one has moved in.
    if (GetSharedData(index).batchState != BatchState::CannotBeBatched) _hash = 0;
    // The read above has waited for the collect job, so the pool may change from here on.
    const bool moved = _pool->RemoveElement(_slabHandle, index) >= 0;
    EraseSwapBack(_elements, index);
    EraseSwapBack(_elementIds, index);
    _transforms.RemoveAtSwapBack(index);
    EraseSwapBack(_reviewed, index);
    // Removing index 1 of 4 moves the last element from 3 to 1. If another group owns that element
    // by now, its index refers to that group's slab and must be left alone.
    if (BatchableBehaviour* element = moved ? OwnElement(index) : nullptr) element->_localElementIndex = index;
}

JobHandle BatchGroup::ScheduleCollectJob(int groupIndex, bool forced) {
    _result = {};
    _unwrittenCandidates.reset();
    _perGroupCandidates.resize(ElementsCount());
    _perGroupHashData.resize(ElementsCount());
    // An untested group keeps its hash data from the last forced pass, with zeros for new
    // elements, which are therefore not selected.
    if (ElementsCount() == 0 || (!forced && !AutoUpdateElementsBatchState())) return {};

    _transforms.Capture();
    const GroupCollectData data{.Transforms = _transforms.AsArray(),
                                .MeshesData = _pool->MeshesData(_slabHandle),
                                .SharedData = _pool->SharedData(_slabHandle),
                                .Moved = _transforms.Moved(),
                                .GroupIndex = groupIndex,
                                .Candidates = _perGroupCandidates,
                                .HashPerElement = _perGroupHashData};
    _collectJob = forced ? Jobs::ParallelFor(ElementsCount(), ElementsForAWorker, ForceBatchCopyJob{data})
                         : Jobs::ParallelFor(ElementsCount(), ElementsForAWorker,
                                             DefaultSelectorJob{data, Time::Now(), &_result});
    // Nothing changes the poses taken, the pool or the group's lists before the frame's merge without the batcher
    // collecting again.
    if (!forced) _unwrittenCandidates = data;
    return _collectJob;
}

// The rest test leaves its candidates unwritten, which saves the work for a group whose mesh is
// kept. They are written at the first call after a test, and later calls return the same list.
std::span<const BatchElementData> BatchGroup::Candidates() {
    _collectJob.Complete();
    if (_unwrittenCandidates) std::exchange(_unwrittenCandidates, std::nullopt)->WriteCandidatesFound();
    return _perGroupCandidates;
}

BatchState BatchGroup::Evaluate(bool forced) {
    const uint64_t hash = BatcherZeltoUtils::ComputeSparseArrayFNVHash(_perGroupHashData);
    // The new hash is stored even if nothing rests, so the next call compares with this outcome
    // unless a removal or enabling has reset it to 0.
    const bool selectionChanged = std::exchange(_hash, hash) != hash;
    const bool tested = !forced && AutoUpdateElementsBatchState();
    // Only a rest test fills in `_result`. A forced or untested group is judged by its hash data,
    // in which any value other than 0 marks a selected element.
    const bool anyRests =
        tested ? _result.canBatchSomething == 1 : std::ranges::any_of(_perGroupHashData, std::identity());
    if (forced) _needToBeForceReBatched = false;

    if (!anyRests) return _batchState = BatchState::CannotBeBatched;
    const bool rebuild = forced || selectionChanged || _result.needToReBatch == 1;
    return _batchState = rebuild ? BatchState::ReBatchingRequired : BatchState::BatchedAndStatic;
}

void BatchGroup::SendOnAddedToBatchQueue(std::span<const BatchElementData> elementsData) {
    for (const BatchElementData& data : elementsData) {
        if (BatchableBehaviour* element = OwnElement(data.elementIndex)) element->OnElementWillBeBatched();
    }
}

Mesh& BatchGroup::SetupMesh() {
    if (!_batchedMesh) _batchedMesh = std::make_shared<Mesh>(MeshData(), Owner().Name());
    _renderer->SetSharedMesh(_batchedMesh);
    return *_batchedMesh;
}

void BatchGroup::PostBatchUpdate() {
    _renderer->SetEnabled(_batchState != BatchState::CannotBeBatched);
    OnGroupPostUpdate();
    for (int index = 0; index < ElementsCount(); ++index) {
        BatchableBehaviour* element = OwnElement(index);
        if (!element) continue;
        element->UpdateBatchState();
        element->OnPostUpdate();
    }
    if (!SupportLODs()) return;
    if (const Ref<LodGroup> details = GetComponent<LodGroup>()) {
        // If the longest side of the merged mesh is 40, the scale is 40 / 20 = 2.
        details->SetDistanceScale(MaxComponent(_renderer->WorldBounds().Size()) * LodSizeShare);
    }
}

}  // namespace fernwick
