/*
 * Binds the configured path list and loads the template at the first path that contains the
 * requested text.
 */
#include "toolkit/resources_prefab_locator.h"

#include "engine/field_binder.h"
#include "engine/log.h"

namespace toolkit {

void ResourcesPrefabLocator::DeclareFields(engine::FieldSink& f) {
  f("_prefabPaths", _prefabPaths);
  engine::Component::DeclareFields(f);
}

std::shared_ptr<engine::Template> ResourcesPrefabLocator::GetPrefab(std::string_view prefabName) const {
  // The whole path is tested, folders included, so "Orc" also matches "Orcs/Boss"; an empty name
  // matches the first path.
  for (const std::string& path : _prefabPaths)
    if (path.find(prefabName) != std::string::npos) return engine::Template::Load(path);
  engine::Log::Error("Couldn't find prefab with name \"" + std::string(prefabName) +
                     "\"! Check ResourcesPrefabLocator config!");
  return nullptr;
}

}  // namespace toolkit
