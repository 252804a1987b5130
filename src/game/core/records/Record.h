#pragma once

#include <string>

#include "engine/assets/NamedAsset.h"
#include "engine/assets/Schema.h"
#include "game/core/Game.h"

namespace fernwick {

/// A file of tuning values. A subclass's `Describe` begins with `Extends<Record>()`, its file says which "type" it is,
/// and config/records lists the file so that `RecordService` can hand it out.
class Record : public NamedAsset {
public:
    static void Describe(Schema<Record>& schema);

    /// The custom id, unless that is blank; then the name of the file. Compare records by this, not by address.
    const std::string& Id() const;

private:
    std::string _customId;
};

/// All the records of the game. Where two would answer a request, the first does.
struct MasterRecord {
    static void Describe(Schema<MasterRecord>& schema);

    std::vector<Asset<Record>> records;
};

}  // namespace fernwick
