#pragma once

#include <unordered_map>
#include <vector>

#include "engine/assets/Schema.h"
#include "game/core/Game.h"

namespace fernwick {

/// A table that content writes as two lists, `{"keys": [...], "values": [...]}`, so that its keys can be references or
/// assets. Where they are names or numbers, a plain `std::map` reads better. It is for looking up, not for iterating.
template <class TKey, class TValue>
class SerializableDictionary : public std::unordered_map<TKey, TValue> {
public:
    static void Describe(Schema<SerializableDictionary>& schema) {
        schema.Field("keys", &SerializableDictionary::_keys)
            .Field("values", &SerializableDictionary::_values)
            .AfterRead(&SerializableDictionary::Rebuild);
    }

private:
    void Rebuild() {
        this->clear();
        if (_keys.size() != _values.size()) {
            throw std::invalid_argument(fmt::format(
                "there are {} keys and {} values after deserialization. Make sure that both key and value types are "
                "serializable.",
                _keys.size(), _values.size()));
        }
        for (size_t i = 0; i < _keys.size(); ++i) {
            if (!this->emplace(_keys[i], _values[i]).second) throw std::invalid_argument("a key is given twice");
        }
    }

    std::vector<TKey> _keys;
    std::vector<TValue> _values;
};

}  // namespace fernwick
