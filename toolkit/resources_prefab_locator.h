#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/templates.h"

namespace toolkit {

// Finds a node template among a configured list of packaged resource paths by part of its name.
class ResourcesPrefabLocator : public engine::Component {
 public:
  std::vector<std::string> _prefabPaths;

  const std::vector<std::string>& PrefabPaths() const { return _prefabPaths; }
  // The template at the first path, in list order, that contains the name (case-sensitive); null, with an
  // error line, when none does.
  std::shared_ptr<engine::Template> GetPrefab(std::string_view prefabName) const;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

}  // namespace toolkit
