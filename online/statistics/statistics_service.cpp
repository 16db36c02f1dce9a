#include "online/statistics/statistics_service.h"

#include <any>

namespace online {

void ExternalStatisticService::LogEvent(const std::string&, const std::map<std::string, std::string>& values) {
  // The form an analytics library takes; no library is connected, so it goes nowhere.
  std::map<std::string, std::any> parameters;
  for (const auto& [key, value] : values) parameters.emplace(key, value);
}

void StatisticsService::LogEvent(const std::string& name, const std::map<std::string, std::string>& values) {
  for (const auto& sink : _statisticServices) sink->LogEvent(name, values);
}

void StatisticsService::LogEvent(const std::string& name) {
  for (const auto& sink : _statisticServices) sink->LogEvent(name);
}

std::vector<std::shared_ptr<IStatisticService>> StatisticsService::CreateStatisticServices() {
  return {std::make_shared<ExternalStatisticService>()};
}

void StatisticsService::OnInjected() {
  for (const auto& gatherer :
       {CurrencySoftStatsGatherer, TutorialProgressStatsGatherer, TimeCheatGatherer, AtticStatsGatherer,
        QuestsSkipGatherer, ItemsStatsGatherer, MagicStatsGatherer, AchievementsStatsGatherer}) {
    if (gatherer) _gatherers.push_back(gatherer);
  }
  for (auto& sink : CreateStatisticServices()) _statisticServices.push_back(std::move(sink));
  for (const auto& sink : _statisticServices) sink->StartSession();
  for (const auto& gatherer : _gatherers) gatherer->Init(*this);
}

void StatisticsService::OnDispose() {
  for (const auto& gatherer : _gatherers) gatherer->Dispose();
  for (const auto& sink : _statisticServices) sink->StopSession();
}

}  // namespace online
