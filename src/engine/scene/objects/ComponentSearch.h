#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Component;
class SceneObject;

/// Whether a search also looks at objects that are switched off.
enum class Inactive { Skip, Include };

namespace detail {

enum class SearchScope { Self, Parents, Children, Scene };

/// Visits components in hierarchy order, then component order, until the visitor returns true.
void Search(const SceneObject* start, SearchScope scope, Inactive inactive, bool (*visit)(Object&, void*),
            void* result);

template <class T>
Ref<T> FindFirst(const SceneObject* start, SearchScope scope, Inactive inactive) {
    T* found = nullptr;
    const auto visit = [](Object& component, void* result) {
        return (*static_cast<T**>(result) = Cast<T>(&component)) != nullptr;
    };
    Search(start, scope, inactive, visit, &found);
    return found;
}

template <class T>
std::vector<Ref<T>> FindAll(const SceneObject* start, SearchScope scope, Inactive inactive) {
    std::vector<Ref<T>> found;
    const auto visit = [](Object& component, void* result) {
        if (T* match = Cast<T>(&component)) static_cast<std::vector<Ref<T>>*>(result)->push_back(match);
        return false;
    };
    Search(start, scope, inactive, visit, &found);
    return found;
}

/// Fills the span from the front and returns the count; what does not fit is left out.
template <class T>
int FillFirst(const SceneObject* start, SearchScope scope, Inactive inactive, std::span<Ref<T>> found) {
    struct Filling {
        std::span<Ref<T>> found;
        int count = 0;
    } filling{found};
    const auto visit = [](Object& component, void* result) {
        auto& into = *static_cast<Filling*>(result);
        if (T* match = Cast<T>(&component)) into.found[static_cast<size_t>(into.count++)] = match;
        return into.count == static_cast<int>(into.found.size());
    };
    if (!found.empty()) Search(start, scope, inactive, visit, &filling);
    return filling.count;
}

}  // namespace detail

/// The searches by class or interface that objects and components both offer. Each begins with the object itself,
/// whether that is active or not. A single result is empty when there is no match.
template <class Self>
class ComponentSearch {
    using Scope = detail::SearchScope;

public:
    template <class T>
    Ref<T> GetComponent() const {
        return detail::FindFirst<T>(Origin(), Scope::Self, Inactive::Include);
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        return detail::FindAll<T>(Origin(), Scope::Self, Inactive::Include);
    }
    /// As many as the span holds, in order, without any allocation.
    template <class T>
    int GetComponents(std::span<Ref<T>> found) const {
        return detail::FillFirst<T>(Origin(), Scope::Self, Inactive::Include, found);
    }
    template <class T>
    Ref<T> GetComponentInParent(Inactive inactive = Inactive::Skip) const {
        return detail::FindFirst<T>(Origin(), Scope::Parents, inactive);
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInParent(Inactive inactive = Inactive::Skip) const {
        return detail::FindAll<T>(Origin(), Scope::Parents, inactive);
    }
    /// As many as the span holds, nearest first, without any allocation.
    template <class T>
    int GetComponentsInParent(std::span<Ref<T>> found, Inactive inactive = Inactive::Skip) const {
        return detail::FillFirst<T>(Origin(), Scope::Parents, inactive, found);
    }
    template <class T>
    Ref<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        return detail::FindFirst<T>(Origin(), Scope::Children, inactive);
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        return detail::FindAll<T>(Origin(), Scope::Children, inactive);
    }
    /// As many as the span holds, in hierarchy order, without any allocation.
    template <class T>
    int GetComponentsInChildren(std::span<Ref<T>> found, Inactive inactive = Inactive::Skip) const {
        return detail::FillFirst<T>(Origin(), Scope::Children, inactive, found);
    }

private:
    const SceneObject* Origin() const { return &static_cast<const Self*>(this)->SearchOrigin(); }
};

/// What a search below an object finds, gathered on the stack while there are no more than `Room`, so that a search
/// made each time something happens takes no new memory; more are gathered into a list.
template <class T, size_t Room = 16>
class FoundInChildren {
public:
    template <class Origin>
    FoundInChildren(const Origin& origin, Inactive inactive) {
        const auto count =
            static_cast<size_t>(origin.template GetComponentsInChildren<T>(std::span(_inHand), inactive));
        _found = std::span(_inHand).first(count);
        if (count == Room) {
            _more = origin.template GetComponentsInChildren<T>(inactive);
            _found = _more;
        }
    }
    FoundInChildren(const FoundInChildren&) = delete;
    FoundInChildren& operator=(const FoundInChildren&) = delete;

    std::span<Ref<T>> Found() const { return _found; }
    auto begin() const { return _found.begin(); }
    auto end() const { return _found.end(); }

private:
    std::array<Ref<T>, Room> _inHand;
    std::vector<Ref<T>> _more;
    std::span<Ref<T>> _found;
};

/// Searches every object there is, the persistent ones included.
template <class T>
Ref<T> FindComponent(Inactive inactive = Inactive::Skip) {
    return detail::FindFirst<T>(nullptr, detail::SearchScope::Scene, inactive);
}
template <class T>
std::vector<Ref<T>> FindComponents(Inactive inactive = Inactive::Skip) {
    return detail::FindAll<T>(nullptr, detail::SearchScope::Scene, inactive);
}

}  // namespace engine
