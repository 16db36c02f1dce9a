/*
 * Plays one named video at a time on a panel and reports its start and end through events.
 * PlayVideoByName sets up the panel's material and asks the player to load; the player's ready
 * report starts playback, and its end or error report leads to StopCurrentVideo, which raises
 * VideoFinished. _isPlaying covers the whole span from the load request to that stop, so a second
 * request during loading is refused as well.
 */
#include "world/video_camera.h"

#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/node.h"

namespace world {

void VideoCutColor::DeclareFields(engine::FieldSink& f) {
  f("VideoName", VideoName);
  f("CutColor", CutColor);
  f("CutStartTexture", CutStartTexture);
}

void VideoCamera::DeclareFields(engine::FieldSink& f) {
  f("_mediaPlayer", _mediaPlayer);
  f("_videoPanel", _videoPanel);
  f("_videoCutColor", _videoCutColor);
  engine::Behaviour::DeclareFields(f);
}

void VideoCamera::OnCreate() {
  engine::VideoPlayer* player = _mediaPlayer.Get();
  if (!player) {
    engine::Log::Error("[Video] No video player");
    return;
  }
  // The player may outlive this component, so its handlers hold a handle, not the pointer.
  auto self = engine::Ref<VideoCamera>::FromThis(this);
  player->SetReadyHandler([self] {
    if (VideoCamera* camera = self.Get()) camera->PlayCurrentVideo();
  });
  player->SetEndHandler([self] {
    if (VideoCamera* camera = self.Get()) camera->StopCurrentVideo();
  });
  player->SetErrorHandler([self](engine::VideoErrorCode code, engine::VideoErrorExtra extra) {
    if (VideoCamera* camera = self.Get()) camera->VideoError(code, extra);
  });
}

// Empties the three handlers set in OnCreate, so a player that lives on no longer calls into them.
void VideoCamera::OnDestroy() {
  if (engine::VideoPlayer* player = _mediaPlayer.Get()) {
    player->SetReadyHandler({});
    player->SetEndHandler({});
    player->SetErrorHandler({});
  }
}

void VideoCamera::SetPanelActive(bool active) {
  if (engine::Node* panel = _videoPanel.Get()) panel->SetActive(active);
}

void VideoCamera::PlayVideoByName(const std::string& name, bool withoutChromakey) {
  engine::Log::Info("[Video] Play video by name: " + name);
  // Refused before anything is touched: the running video keeps its key colour and start texture.
  if (_isPlaying) {
    engine::Log::Error("[Video] Playing in progress already");
    return;
  }
  SetPanelActive(true);
  std::string startTexture = WhiteTexture;
  // A video without chroma key skips the lookup and needs no entry; otherwise the first entry with
  // the name wins.
  if (!withoutChromakey) {
    const VideoCutColor* cut = nullptr;
    for (const VideoCutColor& entry : _videoCutColor) {
      if (entry.VideoName == name) {
        cut = &entry;
        break;
      }
    }
    if (!cut) {
      engine::Log::Warning("[Video] Can't find Cut Color on object with name " + name);
      // Callers wait for VideoFinished; give it to them on a later frame, as a played video would.
      SetPanelActive(false);
      // _isPlaying is still false here, so another video can be started before the event comes.
      StartRoutine(FinishOnNextFrame());
      return;
    }
    _material->SetColor("_keyingColor", cut->CutColor);
    startTexture = cut->CutStartTexture;
  }
  _mainTexture = startTexture;
  // Set before Load, because an end or error report that finds it false raises no VideoFinished.
  _isPlaying = true;
  _material->SetFloat("_withoutChromakey", withoutChromakey ? 1.f : 0.f);
  engine::Log::Info("[Video] Loading video " + name);
  if (engine::VideoPlayer* player = _mediaPlayer.Get()) {
    player->Load(name);
  } else {
    // Without a player nothing would ever report back; fail the way a player would, on a later frame.
    InvokeAfter([this] { VideoError(engine::VideoErrorCode::LoadFailed, engine::VideoErrorExtra::None); }, 0.f);
  }
}

engine::Coroutine VideoCamera::FinishOnNextFrame() {
  co_await engine::NextFrame{};
  VideoFinished();
}

void VideoCamera::SetAudioVolume(float v) {
  if (engine::VideoPlayer* player = _mediaPlayer.Get()) player->SetVolume(v);
}

void VideoCamera::PlayCurrentVideo() {
  engine::Log::Info("[Video] Video loaded. Playing...");
  if (engine::VideoPlayer* player = _mediaPlayer.Get()) player->Play();
  VideoStarted();
}

void VideoCamera::StopCurrentVideo() {
  engine::Log::Info("[Video] Stopping video...");
  if (!_isPlaying) {
    engine::Log::Error("[Video] Video not started");
    return;
  }
  // The flag, the panel and the player are reset before the event, so that a listener can start
  // the next video from inside it. With the event raised first, that request would be refused as
  // still in progress.
  _isPlaying = false;
  SetPanelActive(false);
  if (engine::VideoPlayer* player = _mediaPlayer.Get()) player->Unload();
  VideoFinished();
}

void VideoCamera::VideoError(engine::VideoErrorCode code, engine::VideoErrorExtra extra) {
  engine::Log::Error(std::string("[Video] Video error. Error code: ") + engine::ToString(code) +
                     ", extra: " + engine::ToString(extra));
  // An error outside a running video is logged and raises no event.
  if (_isPlaying) StopCurrentVideo();
}

}  // namespace world
