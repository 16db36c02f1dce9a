#include "online/statistics/statistics_service.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace online {
namespace {

using Journal = std::vector<std::string>;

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

class RecordingGatherer : public IStatisticsGatherer {
 public:
  RecordingGatherer(std::string name, Journal& journal, bool logsLogin = false)
      : name_(std::move(name)), journal_(journal), logsLogin_(logsLogin) {}

  void Init(StatisticsService& service) override {
    journal_.push_back(name_ + " init");
    if (logsLogin_) service.LogEvent("Login", {{"total_quantity", "250"}});
  }
  void Dispose() override { journal_.push_back(name_ + " dispose"); }

 private:
  std::string name_;
  Journal& journal_;
  bool logsLogin_;
};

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

class StatisticsServiceTest : public ::testing::Test {
 protected:
  StatisticsServiceTest() {
    service.CurrencySoftStatsGatherer = std::make_shared<RecordingGatherer>("currency", journal, true);
    service.TimeCheatGatherer = std::make_shared<RecordingGatherer>("timeCheat", journal);
    service.TutorialProgressStatsGatherer = std::make_shared<RecordingGatherer>("tutorial", journal);
    service.AtticStatsGatherer = std::make_shared<RecordingGatherer>("attic", journal);
    service.AchievementsStatsGatherer = std::make_shared<RecordingGatherer>("achievements", journal);
  }

  Journal journal;
  TestStatisticsService service{journal};
};

TEST_F(StatisticsServiceTest, SessionsOpenBeforeTheGatherersStartSoLoginReachesEverySink) {
  service.OnInjected();
  EXPECT_EQ(journal, (Journal{"sinkA start", "sinkB start", "currency init", "sinkA Login total_quantity=250",
                              "sinkB Login total_quantity=250", "tutorial init", "timeCheat init", "attic init",
                              "achievements init"}));
}

TEST_F(StatisticsServiceTest, OnDisposeDisposesEveryGathererBeforeClosingAnySession) {
  service.OnInjected();
  journal.clear();
  service.OnDispose();
  EXPECT_EQ(journal, (Journal{"currency dispose", "tutorial dispose", "timeCheat dispose", "attic dispose",
                              "achievements dispose", "sinkA stop", "sinkB stop"}));
}

TEST_F(StatisticsServiceTest, EventsGoToEverySinkInOrderAndAFailingSinkStopsTheFanOut) {
  service.OnInjected();
  journal.clear();
  service.LogEvent("Offer", {{"offer.event1", ""}});
  service.LogEvent("Tick");
  EXPECT_EQ(journal, (Journal{"sinkA Offer offer.event1=", "sinkB Offer offer.event1=", "sinkA Tick", "sinkB Tick"}));

  journal.clear();
  service.first->throwOnEvent = true;
  EXPECT_THROW(service.LogEvent("IAP", {{"Hard", "30"}}), std::runtime_error);
  EXPECT_EQ(journal, (Journal{"sinkA IAP Hard=30"}));
}

TEST(StatisticsServiceDefaultTest, TheServiceStartsAndStopsWithItsOneSinkAndNoGatherers) {
  StatisticsService service;
  service.OnInjected();
  ASSERT_EQ(service.StatisticServices().size(), 1u);
  EXPECT_NE(dynamic_cast<ExternalStatisticService*>(service.StatisticServices()[0].get()), nullptr);
  service.LogEvent("Login", {{"total_quantity", "0"}});
  service.OnDispose();
}

}  // namespace
}  // namespace online
