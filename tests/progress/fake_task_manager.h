#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/state/server_records.h"
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/reactive/single.h"
#include "online/tasks/i_task_manager.h"
#include "online/tasks/server_exceptions.h"

namespace progress::testing {

// The game server's client as the season features see it, for tests: a connection the test switches, a
// log of every request, and per request type a scripted answer (a Success package with a Data list, an
// error, or none), handed over in the next frame's update as the real client does. Offline a request fails
// at once with the client's own error. Put it on a node and register it as "TaskManager".
class FakeTaskManager final : public engine::Behaviour, public online::ITaskManager {
 public:
  struct Request {
    app::PackageType type;
    std::vector<app::Json> data;
  };
  struct Answer {
    enum class Kind { Reply, Error, None } kind = Kind::None;
    std::vector<app::Json> data;
  };

  std::vector<Request> requests;
  // Called as each request is made, before it is answered (to see what the game had done by then).
  std::function<void(const Request&)> onRequest;

  // The answers for a type, one per request in order; the last one stays for every further request.
  void Script(app::PackageType type, std::vector<app::Json> data) {
    answers_[type].push_back({Answer::Kind::Reply, std::move(data)});
  }
  void ScriptError(app::PackageType type) { answers_[type].push_back({Answer::Kind::Error, {}}); }
  void ScriptSilence(app::PackageType type) { answers_[type].push_back({Answer::Kind::None, {}}); }
  void ClearScripts() { answers_.clear(); }

  void SetConnected(bool connected) {
    if (connected == connected_) return;
    connected_ = connected;
    if (connected) {
      connectedEvent_.Raise();
    } else {
      disconnectedEvent_.Raise(false);
    }
  }

  std::vector<app::PackageType> Types() const {
    std::vector<app::PackageType> types;
    for (const Request& request : requests) types.push_back(request.type);
    return types;
  }
  std::size_t CountOf(app::PackageType type) const {
    std::size_t count = 0;
    for (const Request& request : requests) count += request.type == type ? 1 : 0;
    return count;
  }
  std::size_t Waiting() const { return pending_.size(); }

  engine::Event<>& Connected() override { return connectedEvent_; }
  engine::Event<bool>& Disconnected() override { return disconnectedEvent_; }
  engine::Event<>& Kicked() override { return kicked_; }
  engine::Event<>& GameOutdated() override { return outdated_; }
  engine::Event<>& Paused() override { return paused_; }
  bool ConnectedToServer() const override { return connected_; }
  bool HasServerAddress() const override { return true; }
  void ConnectToServer() override { SetConnected(true); }
  void SetUserId(const std::string&) override {}
  void Disconnect() override { SetConnected(false); }
  void ReportGameOutdated() override {}

  Reply ExecuteAsyncTask(app::PackageType type, std::vector<app::Json> args) override {
    requests.push_back({type, args});
    if (onRequest) onRequest(requests.back());
    auto reply = std::make_shared<engine::Single<app::Package>>();
    if (!connected_) {
      reply->SetError(std::make_exception_ptr(online::NoConnectionException()));
      return reply;
    }
    pending_.push_back({Frame(), type, reply});
    return reply;
  }
  Reply ExecuteOutOfOrderTask(app::PackageType type, std::vector<app::Json> args) override {
    return ExecuteAsyncTask(type, std::move(args));
  }

 protected:
  void Update() override {
    // A request made in this frame is answered in the next one.
    const int frame = Frame();
    std::vector<Pending> due;
    std::erase_if(pending_, [&](Pending& p) {
      if (p.frame >= frame) return false;
      due.push_back(std::move(p));
      return true;
    });
    for (auto& [sentIn, type, reply] : due) {
      auto found = answers_.find(type);
      if (found == answers_.end() || found->second.empty()) continue;
      std::deque<Answer>& queue = found->second;
      const Answer answer = queue.front();
      if (queue.size() > 1) queue.pop_front();
      if (answer.kind == Answer::Kind::Error) {
        reply->SetError(std::make_exception_ptr(std::runtime_error("[TaskManager] The server answered Error")));
      } else if (answer.kind == Answer::Kind::Reply) {
        app::Package package;
        package.PackageType = app::PackageType::Success;
        package.Data = answer.data;
        reply->SetResult(std::move(package));
      }
    }
  }

 private:
  bool connected_ = false;
  std::map<app::PackageType, std::deque<Answer>> answers_;
  struct Pending {
    int frame;
    app::PackageType type;
    std::shared_ptr<engine::Single<app::Package>> reply;
  };
  static int Frame() {
    engine::Engine* current = engine::Engine::TryCurrent();
    return current ? current->GetTime().frameCount : 0;
  }
  std::vector<Pending> pending_;
  engine::Event<> connectedEvent_;
  engine::Event<bool> disconnectedEvent_;
  engine::Event<> kicked_;
  engine::Event<> outdated_;
  engine::Event<> paused_;
};

}  // namespace progress::testing
