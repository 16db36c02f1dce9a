/*
 * Binds the scene fields of two lighting aids, their own first and then those of the behaviour
 * base.
 */
#include "world/lightmap_editing_aids.h"

#include "engine/field_binder.h"
#include "world/lightmap_magic.h"

namespace world {

void LightmapPatcher::DeclareFields(engine::FieldSink& f) {
  f("r", r);
  f("patchConfig", patchConfig);
  engine::Behaviour::DeclareFields(f);
}

void LightMagicImportByTags::DeclareFields(engine::FieldSink& f) {
  f("LightmapMagic", LightmapMagic);
  engine::Behaviour::DeclareFields(f);
}

}  // namespace world
