#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/color.h"
#include "engine/event.h"
#include "engine/material.h"
#include "engine/object.h"
#include "engine/routines/coroutine.h"
#include "engine/video_player.h"

namespace engine {
class FieldSink;
class Node;
}  // namespace engine

namespace world {

// The key colour and start texture of one chroma-keyed video.
struct VideoCutColor {
  std::string VideoName;
  engine::Color CutColor;
  // Resource name of the texture shown until the video's frames arrive.
  std::string CutStartTexture;

  void DeclareFields(engine::FieldSink& f);
};

// The one full-screen video player of the game: the logo at start-up, teleports, unlocks and spells. Callers
// start a video by name and wait for VideoFinished, which follows the end of the video or its failure.
class VideoCamera : public engine::Behaviour {
 public:
  static constexpr const char* LogoVideoName = "Tolvo_logo_ru.mp4";
  static constexpr const char* TeleportVideoName = "Teleport.mp4";
  // The 1 x 1 white start texture of a video without chroma key.
  static constexpr const char* WhiteTexture = "White1x1";

  engine::Event<> VideoStarted;
  engine::Event<> VideoFinished;

  void PlayVideoByName(const std::string& name, bool withoutChromakey);
  void SetAudioVolume(float v);

  // The player's reports: ready, end, error.
  void PlayCurrentVideo();
  void StopCurrentVideo();
  void VideoError(engine::VideoErrorCode code, engine::VideoErrorExtra extra);

  bool IsPlaying() const { return _isPlaying; }
  // The panel's material: "_keyingColor" and "_withoutChromakey".
  const engine::Material& GetMaterial() const { return *_material; }
  // The resource name of the material's main texture.
  const std::string& GetMainTexture() const { return _mainTexture; }

  engine::Ref<engine::VideoPlayer> _mediaPlayer;
  engine::Ref<engine::Node> _videoPanel;
  std::vector<VideoCutColor> _videoCutColor;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  void SetPanelActive(bool active);
  engine::Coroutine FinishOnNextFrame();

  // The panel's mesh renderer stands in as the material it carries and its main texture.
  std::shared_ptr<engine::Material> _material = std::make_shared<engine::Material>("VideoPanel");
  std::string _mainTexture;
  bool _isPlaying = false;
};

}  // namespace world
