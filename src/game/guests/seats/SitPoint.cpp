#include "game/guests/seats/SitPoint.h"

namespace fernwick {

void SitPoint::Describe(Schema<SitPoint>& schema) { schema.Required("sitEndPoint", &SitPoint::_sitEndPoint); }

}  // namespace fernwick
