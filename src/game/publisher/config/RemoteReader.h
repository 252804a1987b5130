#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Codec.h"
#include "game/core/Game.h"

namespace fernwick {

/// Reads a JSON object that came from the server. Unlike content, which we can mend, it is read forgivingly: names
/// match in any letter case, unknown ones are ignored, and a value of the wrong type is logged and skipped.
/// A record that it can fill has a method `Read(const RemoteReader&)`.
class RemoteReader {
public:
    /// Throws `ContentError` unless it is an object.
    explicit RemoteReader(Data object);
    /// Nothing unless the text is a JSON object. Unless `what` is empty, a text that is not one is logged as `what`.
    static std::optional<RemoteReader> Parse(std::string_view json, std::string_view what = {});

    /// Leaves the target alone when the member is absent. A null empties a text, a list or an optional.
    template <class T>
    const RemoteReader& operator()(std::string_view name, T& target) const {
        if (const Data* value = Find(name)) TryRead(*value, target);
        return *this;
    }

private:
    const Data* Find(std::string_view name) const;
    static void HandleDeserializationError(const ContentError& error);

    template <class T>
    static bool TryRead(const Data& value, T& target) {
        try {
            Read(value, target);
            return true;
        } catch (const ContentError& error) {
            HandleDeserializationError(error);
            return false;
        }
    }

    template <class T>
    static void Read(const Data& value, T& target) {
        if constexpr (requires(const RemoteReader& reader) { target.Read(reader); }) {
            if (!value.IsNull()) target.Read(RemoteReader(value));
        } else {
            target = value.As<T>();
        }
    }

    static void Read(const Data& value, std::string& text) { text = value.IsNull() ? "" : value.String(); }

    template <class T>
    static void Read(const Data& value, std::optional<T>& target) {
        if (value.IsNull()) return target.reset();
        T present{};
        Read(value, present);
        target = std::move(present);
    }

    template <class T>
    static void Read(const Data& value, std::vector<T>& list) {
        std::vector<T> items;
        for (const Data& item : value.Items()) {
            if (!TryRead(item, items.emplace_back())) items.pop_back();
        }
        list = std::move(items);
    }

    Data _object;
};

}  // namespace fernwick
