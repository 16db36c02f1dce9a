/*
 * At start, the localised text of the key is passed to the node's video player as the file to
 * load. A key without a text still calls Load, with an empty name, and nothing here loads again
 * after a language change.
 */
#include "app/localization/video_localization.h"

#include "app/localization/localization.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/video_player.h"

namespace app {

void VideoLocalization::DeclareFields(engine::FieldSink& f) {
  f("_localizedKey", _localizedKey);
  engine::Behaviour::DeclareFields(f);
}

void VideoLocalization::OnStart() {
  auto* player = GetComponent<engine::VideoPlayer>();
  if (!player) {
    engine::Log::Error("[VideoLocalization] No video player on " + GetNode().GetPath());
    return;
  }
  // The player takes its file name by loading it.
  player->Load(Localization::Get(_localizedKey).value_or(""));
}

}  // namespace app
