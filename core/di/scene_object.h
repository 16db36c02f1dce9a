#pragma once

#include "core/di/builder.h"
#include "core/di/injectable.h"
#include "engine/behaviour.h"

namespace core::di {

// Base of the scene components that take their Dependency properties from the container. The engine
// creates them (scene loads, template copies, AddComponent), so they build themselves up in the creation
// hook, through the process-wide builder: OnBeforeBuildUp, Dependency properties set, OnInjected, and
// Initialize at the end of the outermost build-up pass (for a component created by a scene load, the end of
// its own).
//
//   class HudView : public core::di::SceneObject, public core::di::IDependent {
//    public:
//     std::shared_ptr<CurrencyModel> Currency;
//     void OnInjected() override;
//    protected:
//     void OnCreate() override {
//       SceneObject::OnCreate();                     // first, or nothing is injected
//       ...
//     }
//     void DeclareDependencies(core::di::DependencySink& d) override {
//       d("Currency", Currency);
//       SceneObject::DeclareDependencies(d);
//     }
//   };
class SceneObject : public engine::Behaviour, public Injectable {
 public:
  // The builder every scene object builds itself up through (the composition root's container); null
  // until that exists. Not owned.
  static IBuilder* Builder() { return CurrentBuilder(); }
  static void SetBuilder(IBuilder* builder) { SetCurrentBuilder(builder); }

  // Whether the component has been handed to the builder; it never is twice.
  bool BuiltUp() const { return builtUp_; }
  // The creation hook's step, for explicit use: builds the component up unless it already was. Without a
  // builder it logs a warning and leaves BuiltUp false, so a later call can still do it.
  void BuildUp();

 protected:
  void OnCreate() override;
  // Runs once, just before the build-up, for what the build-up itself needs of the node (the camera a zoom
  // controller moves when it is injected).
  virtual void OnBeforeBuildUp() {}

 private:
  bool builtUp_ = false;
};

}  // namespace core::di
