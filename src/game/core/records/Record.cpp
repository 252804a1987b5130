/*
 * Gives a record its identity, from its settings or else from its asset name.
 */
#include "game/core/records/Record.h"

namespace fernwick {

void Record::Describe(Schema<Record>& schema) { schema.Field("customId", &Record::_customId); }

const std::string& Record::Id() const {
    // Blank means whitespace only; an id such as " boss" is returned with its space.
    return _customId.find_first_not_of(" \t\n\v\f\r") != std::string::npos ? _customId : AssetName();
}

void MasterRecord::Describe(Schema<MasterRecord>& schema) { schema.Field("records", &MasterRecord::records); }

}  // namespace fernwick
