/*
 * These tests pin down the order in which the statistics service works: sinks open before
 * gatherers start, gatherers are disposed before sinks close, and events reach the sinks one after
 * another. The recording gatherers and sinks write to one shared journal, so a single comparison
 * shows how their calls interleave.
 */
#include "online/statistics/statistics_service.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "online/statistics/recording_statistics_service.h"

namespace online {
namespace {

using testing::Journal;
using testing::TestStatisticsService;

// With logsLogin set, Init() logs an event from inside service start-up, which reaches the sinks
// only if their sessions are already open.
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

class StatisticsServiceTest : public ::testing::Test {
 protected:
  // The expected journals put tutorial before timeCheat although it is assigned after it here, so
  // the order comes from the service and not from these assignments.
  StatisticsServiceTest() {
    service.CurrencySoftStatsGatherer = std::make_shared<RecordingGatherer>("currency", journal, true);
    service.TimeCheatGatherer = std::make_shared<RecordingGatherer>("timeCheat", journal);
    service.TutorialProgressStatsGatherer = std::make_shared<RecordingGatherer>("tutorial", journal);
    service.AtticStatsGatherer = std::make_shared<RecordingGatherer>("attic", journal);
    service.AchievementsStatsGatherer = std::make_shared<RecordingGatherer>("achievements", journal);
  }

  Journal journal;
  // Declared after the journal because the service keeps a reference to it and must be destroyed
  // first.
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
  // The sink writes its line before it throws, so sinkA still appears in the journal while sinkB
  // is never reached.
  service.first->throwOnEvent = true;
  EXPECT_THROW(service.LogEvent("IAP", {{"Hard", "30"}}), std::runtime_error);
  EXPECT_EQ(journal, (Journal{"sinkA IAP Hard=30"}));
}

// The gatherers stay unset here, so start and stop must cope with empty gatherer pointers.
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
