#include "game/messes/scraper/ScrapperCleanableItem.h"

namespace fernwick {

void ScrapperCleanableItem::Describe(Schema<ScrapperCleanableItem>& schema) {
    schema.Required("container", &ScrapperCleanableItem::_container);
}

}  // namespace fernwick
