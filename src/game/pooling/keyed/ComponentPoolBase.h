#pragma once

#include "engine/base/Random.h"
#include "engine/scene/Prefab.h"
#include "game/core/Game.h"

namespace fernwick {

/// A fixed number of copies of each template, of which any that is switched off is free. The caller switches the copy
/// on. A subclass's `Describe` begins with `Extends<ComponentPoolBase>()`.
template <class TType>
class ComponentPoolBase : public Component {
public:
    static void Describe(Schema<ComponentPoolBase>& schema) {
        schema.Field("templates", &ComponentPoolBase::_templates)
            .Field("copiesPerTemplate", &ComponentPoolBase::_copiesPerTemplate);
    }

    /// Both are empty when all copies are in use.
    Ref<TType> TryGet() const { return FirstFreeFrom(0); }
    Ref<TType> TryGetRandom() const { return FirstFreeFrom(Random::Range(0, _items.size())); }

    int GetActiveItemsCount() const {
        const auto isActive = [](TType* item) { return item && item->Owner().IsActive(); };
        return static_cast<int>(std::ranges::count_if(_items, isActive));
    }

protected:
    void Start() override {
        for (const Asset<Prefab>& prefab : _templates) {
            for (int copy = 0; copy < _copiesPerTemplate; ++copy) {
                SceneObject& object = Instantiate(*prefab, &Owner());
                object.SetActive(false);
                _items.push_back(*object.GetComponent<TType>());
            }
        }
    }

private:
    Ref<TType> FirstFreeFrom(size_t start) const {
        for (size_t step = 0; step < _items.size(); ++step) {
            const Ref<TType>& item = _items[(start + step) % _items.size()];
            if (item && !item->Owner().IsActiveSelf()) return item;
        }
        return nullptr;
    }

    std::vector<Asset<Prefab>> _templates;
    int _copiesPerTemplate = 2;

    std::vector<Ref<TType>> _items;
};

}  // namespace fernwick
