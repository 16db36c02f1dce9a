/*
 * Simulates video playback as a timer over lengths read from a JSON list. Load and Play record a
 * state and the current frame, and Update does the work on a later frame: it looks the name up, or
 * adds up time until the length is reached, then calls the matching handler. The state changes
 * before a handler runs, so a handler can call Load or Play again.
 */
#include "engine/video_player.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace engine {

const char* ToString(VideoErrorCode code) {
  switch (code) {
    case VideoErrorCode::None: return "None";
    case VideoErrorCode::LoadFailed: return "LoadFailed";
  }
  return "Unknown";
}

const char* ToString(VideoErrorExtra extra) {
  switch (extra) {
    case VideoErrorExtra::None: return "None";
    case VideoErrorExtra::FileNotFound: return "FileNotFound";
  }
  return "Unknown";
}

std::optional<float> VideoList::FindDuration(std::string_view name) {
  // Names come from design data; only plain file names of the manifest resolve, never a path.
  if (name.empty() || name.find_first_of("/\\") != std::string_view::npos ||
      name.find("..") != std::string_view::npos) {
    Log::Error("[VideoList] Refused video name " + std::string(name));
    return std::nullopt;
  }
  const auto list = Resources::LoadJson(kResource);
  if (!list) {
    Log::Error(std::string("[VideoList] Missing resource ") + kResource);
    return std::nullopt;
  }
  const auto videos = list->find("videos");
  if (!list->is_object() || videos == list->end() || !videos->is_array()) {
    Log::Error(std::string("[VideoList] ") + kResource + " has no \"videos\" array");
    return std::nullopt;
  }
  for (const auto& video : *videos) {
    // A malformed entry is passed over, so it does not hide valid ones after it.
    if (!video.is_object() || !video.contains("name") || !video["name"].is_string()) continue;
    if (video["name"].get<std::string>() != name) continue;
    const auto duration = video.find("duration");
    // The first entry with the name decides: a missing, negative or non-finite duration ends the
    // search. Zero is accepted.
    if (duration == video.end() || !duration->is_number() || !std::isfinite(duration->get<double>()) ||
        duration->get<double>() < 0) {
      Log::Error("[VideoList] Video " + std::string(name) + " has no valid \"duration\"");
      return std::nullopt;
    }
    return duration->get<float>();
  }
  return std::nullopt;
}

void VideoPlayer::Load(std::string name) {
  name_ = std::move(name);
  state_ = State::Loading;
  elapsed_ = 0.f;
  requestFrame_ = GetEngine().GetTime().frameCount;
}

void VideoPlayer::Play() {
  // The end of a video returns the state to Loaded, so it can be played again without another
  // Load; a call while playing changes nothing.
  if (state_ != State::Loaded) return;
  state_ = State::Playing;
  elapsed_ = 0.f;
  requestFrame_ = GetEngine().GetTime().frameCount;
}

void VideoPlayer::Unload() {
  state_ = State::Idle;
  elapsed_ = 0.f;
}

void VideoPlayer::Update() {
  const Time& time = GetEngine().GetTime();
  // Reports go out on a later frame than the request, never inside it.
  if (time.frameCount <= requestFrame_) return;
  if (state_ == State::Playing) {
    // Unscaled time keeps the video running at normal speed when game time is slowed. With a
    // length of 2.5 and steps of 0.5, the fifth counted step ends it.
    elapsed_ += time.unscaledDeltaTime;
    if (elapsed_ >= duration_) {
      state_ = State::Loaded;
      if (end_) end_();
    }
  } else if (state_ == State::Loading) {
    const auto duration = VideoList::FindDuration(name_);
    if (duration) {
      duration_ = *duration;
      state_ = State::Loaded;
      if (ready_) ready_();
    } else {
      state_ = State::Idle;
      if (error_) error_(VideoErrorCode::LoadFailed, VideoErrorExtra::FileNotFound);
    }
  }
}

}  // namespace engine
