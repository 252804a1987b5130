/*
 * Once, at the start, writes the chosen texture index into the paintable's properties, then pushes
 * the property block out, and only then has the paintable create its comparer.
 */
#include "game/messes/toilets/ToiletDirt.h"

#include "game/painting/surfaces/InstancedWorldspacePaintable.h"

namespace fernwick {
namespace {

const PropertyId TextureIndexId("_TextureIndex");

}  // namespace

void ToiletDirt::Describe(Schema<ToiletDirt>& schema) {
    schema.Field("textureIndex", &ToiletDirt::_textureIndex).Required("paintable", &ToiletDirt::_paintable);
}

void ToiletDirt::Start() {
    _paintable->Properties().SetInt(TextureIndexId, _textureIndex);
    _paintable->UpdatePropertyBlock();
    _paintable->CreateComparer();
}

}  // namespace fernwick
