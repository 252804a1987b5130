/*
 * Searches the master list for records that pass a class filter, and for an id where one is given.
 * The templates in the header supply the filter and cast the results, which is why these searches
 * can work on plain `Record` pointers.
 */
#include "game/core/records/RecordService.h"

#include "engine/base/TypeName.h"

namespace fernwick {

void RecordService::Describe(Schema<RecordService>& schema) {
    schema.Required("masterRecord", &RecordService::_masterRecord);
}

Asset<Record> RecordService::FindFirst(const std::type_info& type, Filter is,
                                       std::optional<std::string_view> id) const {
    for (const Asset<Record>& record : _masterRecord->records) {
        // Only a missing id matches everything; an empty one is still compared.
        if (is(record.get()) && (!id || record->Id() == *id)) return record;
    }
    if (id) {
        Log::Error("No Record as {} or missing record with ID: {}", TypeName(type), *id);
    } else {
        Log::Error("No Record of type {} was found", TypeName(type));
    }
    return nullptr;
}

std::vector<Asset<Record>> RecordService::FindAll(const std::type_info& type, Filter is) const {
    std::vector<Asset<Record>> found = _masterRecord->records;
    // This filters a copy, so the master list stays whole and the results keep its order.
    std::erase_if(found, [is](const Asset<Record>& record) { return !is(record.get()); });
    if (found.empty()) Log::Error("No Records of type {} were found", TypeName(type));
    return found;
}

}  // namespace fernwick
