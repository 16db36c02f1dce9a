#pragma once

#include <map>
#include <string>

namespace online {

class StatisticsService;

// A sink: where analytics events leave the game.
class IStatisticService {
 public:
  virtual ~IStatisticService() = default;
  virtual void StartSession() = 0;
  virtual void LogEvent(const std::string& name, const std::map<std::string, std::string>& values) = 0;
  virtual void LogEvent(const std::string& name) = 0;
  virtual void StopSession() = 0;
};

// Listens to part of the game and reports through the service.
class IStatisticsGatherer {
 public:
  virtual ~IStatisticsGatherer() = default;
  virtual void Init(StatisticsService& service) = 0;
  virtual void Dispose() = 0;
};

// The system's one sink. It delivers nothing: no outside analytics service is connected.
class ExternalStatisticService final : public IStatisticService {
 public:
  void StartSession() override {}
  void LogEvent(const std::string& name, const std::map<std::string, std::string>& values) override;
  void LogEvent(const std::string&) override {}
  void StopSession() override {}
};

}  // namespace online
