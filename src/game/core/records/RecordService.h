#pragma once

#include "game/core/Game.h"
#include "game/core/records/Record.h"

namespace fernwick {

/// Hands out the game's records by class, subclasses included. Finding none is logged as an error.
/// It is ready as soon as its settings are read, so it may be asked during injection.
class RecordService final : public Component {
public:
    static void Describe(Schema<RecordService>& schema);

    template <class T>
    Asset<T> GetRecord() const {
        return std::static_pointer_cast<T>(FindFirst(typeid(T), &Is<T>, std::nullopt));
    }

    template <class T>
    Asset<T> GetRecord(std::string_view id) const {
        return std::static_pointer_cast<T>(FindFirst(typeid(T), &Is<T>, id));
    }

    template <class T>
    std::vector<Asset<T>> GetAllRecords() const {
        std::vector<Asset<T>> found;
        for (const Asset<Record>& record : FindAll(typeid(T), &Is<T>))
            found.push_back(std::static_pointer_cast<T>(record));
        return found;
    }

private:
    using Filter = bool (*)(Record*);

    template <class T>
    static bool Is(Record* record) {
        return Cast<T>(record) != nullptr;
    }

    Asset<Record> FindFirst(const std::type_info& type, Filter is, std::optional<std::string_view> id) const;
    std::vector<Asset<Record>> FindAll(const std::type_info& type, Filter is) const;

    Asset<MasterRecord> _masterRecord;
};

}  // namespace fernwick
