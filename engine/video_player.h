#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/behaviour.h"

namespace engine {

enum class VideoErrorCode { None, LoadFailed };
enum class VideoErrorExtra { None, FileNotFound };
const char* ToString(VideoErrorCode code);
const char* ToString(VideoErrorExtra extra);

// The packaged videos: the resource "Videos/VideoList", {"videos": [{"name": "Intro.mp4", "duration": 2.5}]}.
// A headless build has no frames to show, so a video is its name and its length in seconds.
class VideoList {
 public:
  static constexpr const char* kResource = "Videos/VideoList";
  // The length of the named video; absent when the list or the name is missing (the list's faults are logged).
  static std::optional<float> FindDuration(std::string_view name);
};

// The platform's full-screen video player. Loading and playing report back through handlers, always on a
// later frame than the request: ready after Load, end once the video's length of real time has passed after
// Play, error when the file cannot be loaded.
class VideoPlayer : public Behaviour {
 public:
  using Handler = std::function<void()>;
  using ErrorHandler = std::function<void(VideoErrorCode, VideoErrorExtra)>;

  // Each replaces the previous handler.
  void SetReadyHandler(Handler handler) { ready_ = std::move(handler); }
  void SetEndHandler(Handler handler) { end_ = std::move(handler); }
  void SetErrorHandler(ErrorHandler handler) { error_ = std::move(handler); }

  // Drops whatever was loaded and loads the named file.
  void Load(std::string name);
  // Starts the loaded video; nothing when none is loaded.
  void Play();
  void Unload();

  void SetVolume(float volume) { volume_ = volume; }
  float GetVolume() const { return volume_; }
  bool IsLoading() const { return state_ == State::Loading; }
  bool IsPlaying() const { return state_ == State::Playing; }
  const std::string& GetVideoName() const { return name_; }

 protected:
  void Update() override;

 private:
  enum class State { Idle, Loading, Loaded, Playing };

  Handler ready_;
  Handler end_;
  ErrorHandler error_;
  State state_ = State::Idle;
  std::string name_;
  float duration_ = 0.f;
  float elapsed_ = 0.f;
  int requestFrame_ = 0;
  float volume_ = 1.f;
};

}  // namespace engine
