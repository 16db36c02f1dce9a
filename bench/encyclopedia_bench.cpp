// Opening the encyclopedia on its familiars tab over 200 familiar groups, half of them collected at two
// levels: the cards' data, 200 copies of the card template, the frame's layout pass and the end-of-frame
// content resize (with the previous opening's cards destroyed). Beside it, in the same run, the vases tab
// over 200 pictures: the same grid and frame with the simplest template.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/side_by_side.h"
#include "engine/log.h"
#include "tests/collecting/encyclopedia_fixture.h"

namespace {

// Three 33.3 ms frames for opening a window on a phone 20 times slower than this machine.
constexpr double kOpenTargetMs = 100.0 / 20.0;
constexpr int kGroups = 200;

struct BigEncyclopedia : collecting::testing::EncyclopediaFixture {
  engine::LogCapture log;

  BigEncyclopedia() {
    groups->CollectibleGroups.clear();
    std::string catalogue = "[";
    for (int g = 0; g < kGroups; ++g) {
      const std::string name = "fam" + std::to_string(g);
      std::vector<std::string> ids;
      for (int star = 1; star <= 4; ++star) {
        ids.push_back(name + "_" + std::to_string(star));
        catalogue += collecting::testing::CatalogueItem(ids.back(), "fam_lampwick_" + std::to_string(star)) + ",";
      }
      groups->CollectibleGroups.push_back(
          collecting::testing::Group(name, app::CollectibleGroupType::Familiars, std::move(ids)));
      if (g % 2 == 0) Collect(name, {1, 3});
      catalogue += collecting::testing::CatalogueItem("vase" + std::to_string(g), "vase_blue", 1) + ",";
    }
    catalogue.back() = ']';
    items->LoadFromText(catalogue);
    controls->SetGuiControlState(ui::GuiControlID::AtticCustomization, true);
    StartUp();
  }
  collecting::EncyclopediaMainView& View() { return *encyclopedia->View(); }
  int Cells() {
    engine::Transform& grid = View().TabView()->_grid->GetNode().GetTransform();
    return grid.GetChildCount();
  }
  int OpenFamiliars() {
    encyclopedia->Show();
    engine.Step(1.f / 30.f);
    return Cells();
  }
  int OpenVases() {
    // As the player's tap on the tab: one build.
    View()._bookmarkViews[collecting::EncyclopediaMainView::VasesTab]->_enableTabButton->SetIsOn(true);
    engine.Step(1.f / 30.f);
    return Cells();
  }
};

void BM_EncyclopediaOpensOnFamiliars(benchmark::State& state) {
  BigEncyclopedia encyclopedia;
  if (!encyclopedia.encyclopedia->View() || encyclopedia.OpenFamiliars() != kGroups ||
      encyclopedia.OpenVases() != kGroups) {
    state.SkipWithError("the encyclopedia did not build a cell for every group and vase");
    return;
  }
  bench::SideBySide(state, [&encyclopedia] { return encyclopedia.OpenFamiliars(); },
                    [&encyclopedia] { return encyclopedia.OpenVases(); });
  state.counters["target_ms"] = kOpenTargetMs;
  state.counters["log_lines"] = static_cast<double>(encyclopedia.log.Count(engine::LogLevel::Warning) +
                                                    encyclopedia.log.Count(engine::LogLevel::Error));
}
BENCHMARK(BM_EncyclopediaOpensOnFamiliars)->Unit(benchmark::kMillisecond);

}  // namespace
