#pragma once

#include <string>

#include "engine/behaviour.h"

namespace app {

// Gives the video player on its node, before its first frame, the file named by the localised text of
// `_localizedKey`, so each language can play its own video.
class VideoLocalization : public engine::Behaviour {
 public:
  std::string _localizedKey;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void OnStart() override;
};

}  // namespace app
