/*
 * Binds a seat's two references to its data: the seated pose is required, the chair point
 * optional.
 */
#include "game/guests/seats/SitPoint.h"

#include "game/weapons/chairs/ChairPoint.h"

namespace fernwick {

void SitPoint::Describe(Schema<SitPoint>& schema) {
    schema.Required("sitEndPoint", &SitPoint::_sitEndPoint)
        .Field("connectedChairPoint", &SitPoint::_connectedChairPoint);
}

}  // namespace fernwick
