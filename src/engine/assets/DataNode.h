#pragma once

#include <variant>
#include <vector>

#include "engine/assets/Data.h"
#include "engine/assets/DataPlace.h"

namespace engine {

/// One value. The club's content is some hundred thousand of them, so a node holds only what its kind needs.
struct Data::Node {
    Kind kind = Kind::Null;
    DataPlace::Ref place;
    union {
        int64_t integer = 0;  ///< Also a bool's.
        double real;
    };

    /// These make the kind's contents if the node has none yet.
    std::string& WritableText() { return Hold<std::string>(); }
    std::vector<Data>& WritableItems() { return Hold<std::vector<Data>>(); }
    std::vector<Member>& WritableMembers() { return Hold<std::vector<Member>>(); }
    const std::string& Text() const { return Held<std::string>(); }
    const std::vector<Data>& Items() const { return Held<std::vector<Data>>(); }
    const std::vector<Member>& Members() const { return Held<std::vector<Member>>(); }

private:
    template <class T>
    T& Hold() {
        if (!std::holds_alternative<T>(_contents)) _contents.emplace<T>();
        return std::get<T>(_contents);
    }
    template <class T>
    const T& Held() const {
        static const T None;
        const T* held = std::get_if<T>(&_contents);
        return held ? *held : None;
    }

    std::variant<std::monostate, std::string, std::vector<Data>, std::vector<Member>> _contents;
};

}  // namespace engine
