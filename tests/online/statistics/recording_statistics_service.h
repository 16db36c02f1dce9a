#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "online/statistics/statistics_service.h"

namespace online::testing {

using Journal = std::vector<std::string>;

// A sink that writes each event down as "<sink> <event> <key>=<value>...".
class RecordingSink : public IStatisticService {
 public:
  RecordingSink(std::string name, Journal& journal) : name_(std::move(name)), journal_(journal) {}
  bool throwOnEvent = false;

  void StartSession() override { journal_.push_back(name_ + " start"); }
  void LogEvent(const std::string& event, const std::map<std::string, std::string>& values) override {
    std::string line = name_ + " " + event;
    for (const auto& [key, value] : values) line += " " + key + "=" + value;
    journal_.push_back(line);
    if (throwOnEvent) throw std::runtime_error("sink down");
  }
  void LogEvent(const std::string& event) override { journal_.push_back(name_ + " " + event); }
  void StopSession() override { journal_.push_back(name_ + " stop"); }

 private:
  std::string name_;
  Journal& journal_;
};

// The service with two recording sinks in place of the one that delivers nothing.
// The service with two recording sinks in place of the one that delivers nothing.
class TestStatisticsService : public StatisticsService {
 public:
  explicit TestStatisticsService(Journal& journal) : journal_(journal) {}
  std::shared_ptr<RecordingSink> first;

 protected:
  std::vector<std::shared_ptr<IStatisticService>> CreateStatisticServices() override {
    first = std::make_shared<RecordingSink>("sinkA", journal_);
    return {first, std::make_shared<RecordingSink>("sinkB", journal_)};
  }

 private:
  Journal& journal_;
};

}  // namespace online::testing
