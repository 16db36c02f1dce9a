#pragma once

#include <cstdint>
#include <memory>

#include "app/definitions/item_prefabs_db.h"
#include "collecting/charge_tools_model.h"
#include "core/di/scene_object.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace engine {
class FieldSink;
}

namespace shops {

// The stand of a walk-in shop that shows the next hard-currency tool on sale there.
class Shop3DBooth final : public core::di::SceneObject {
 public:
  std::shared_ptr<collecting::ChargeToolsModel> ChargeToolsModel;
  std::shared_ptr<app::ItemPrefabsDB> ItemPrefabsDb;

  // Clears the stand; while active it shows the template of the next hard tool for that shop level (the
  // database's default one when there is none).
  void Refresh(std::int32_t shopLevel, bool isActive);

  engine::Transform* ToolPlace() const { return _toolPlace.Get(); }

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("ChargeToolsModel", ChargeToolsModel);
    d("ItemPrefabsDb", ItemPrefabsDb);
    core::di::SceneObject::DeclareDependencies(d);
  }

 private:
  engine::Ref<engine::Transform> _toolPlace;
};

}  // namespace shops
