#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

/// Where a value stands in the document that it was read from: the place of the list or object that holds it and its
/// key or index there, up to the file. The values of a document share the places of their containers, and copies of
/// a value share its place, so the club's content keeps one small step for each value and spells a path out only when
/// a complaint asks for it.
class DataPlace {
public:
    /// Shared and counted in the place itself: a document has one place for every value.
    class Ref {
    public:
        Ref() = default;
        Ref(const Ref& other) : _place(other._place) {
            if (_place) _place->_uses.fetch_add(1, std::memory_order_relaxed);
        }
        Ref(Ref&& other) noexcept : _place(std::exchange(other._place, nullptr)) {}
        Ref& operator=(Ref other) noexcept {
            std::swap(_place, other._place);
            return *this;
        }
        ~Ref() { Release(_place); }

        explicit operator bool() const { return _place != nullptr; }
        const DataPlace& operator*() const { return *_place; }
        const DataPlace* operator->() const { return _place; }

    private:
        friend class DataPlace;
        explicit Ref(const DataPlace* adopted) : _place(adopted) {}

        const DataPlace* _place = nullptr;
    };

    /// The top of a document; `source` stands for its file in messages.
    static Ref File(std::string_view source);
    /// A member of the object at `container`, which may be nowhere.
    static Ref Key(const Ref& container, std::string_view key);
    /// An item of the list at `container`, which may be nowhere.
    static Ref Index(const Ref& container, size_t index);

    /// "children.Door.components.Hinge.limits[1]"; empty at the top of a file.
    std::string Path() const;
    /// The file at the top, or empty for a value made in code.
    std::string_view Source() const;

    DataPlace(const DataPlace&) = delete;
    DataPlace& operator=(const DataPlace&) = delete;

private:
    enum class Step : uint8_t { File, Key, Index };

    /// Keys and file names longer than this are cut short in messages.
    static constexpr size_t MaxCount = (1u << 30) - 1;

    DataPlace(Step step, size_t count, const DataPlace* container)
        : _step(static_cast<uint32_t>(step)), _count(static_cast<uint32_t>(count)), _container(container) {}
    static Ref Make(Step step, std::string_view text, size_t index, const Ref& container);
    static void Release(const DataPlace* place);

    /// The file's name or the key, stored right after the place.
    std::string_view Text() const { return {reinterpret_cast<const char*>(this + 1), _count}; }

    mutable std::atomic<uint32_t> _uses = 1;
    uint32_t _step : 2;
    /// The length of the text, or the index.
    uint32_t _count : 30;
    /// Holds one use of it.
    const DataPlace* _container;
};

}  // namespace engine
