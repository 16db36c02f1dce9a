/*
 * Checks how tool levels follow purchases: a bought item raises a level in the save, and the model
 * announces the write. A hand-raised trade event drives the model, which the container builds from
 * fakes; the tests read the result back through the model, the save and a count of announcements.
 */
#include "app/models/tools_model.h"

#include <gtest/gtest.h>

#include "app/fake_save_controller.h"
#include "core/di/container.h"

namespace app {
namespace {

struct FakeTradeModel final : shops::ITradeModel {
  engine::Event<std::string, std::int32_t, std::int32_t, CurrencyType> itemBought;
  engine::Event<std::string, std::int32_t, std::int32_t, CurrencyType>& ItemBought() override { return itemBought; }
  TradeEvent& ItemSold() override { return itemSold; }
  TradeEvent itemSold;
};

class ToolsModelTest : public ::testing::Test {
 protected:
  ToolsModelTest() {
    container_.RegisterInstance<ISaveController>(save_);
    container_.RegisterInstance<shops::ITradeModel>(trade_);
    container_.RegisterSingleton<ToolsModel>();
    tools_ = container_.Resolve<ToolsModel>();
    tools_->OnToolsChange += [this] { ++changes_; };
  }
  void Buy(const std::string& id) { trade_->itemBought.Raise(id, 1, 30, CurrencyType::Soft); }

  std::shared_ptr<testing::FakeSaveController> save_ = std::make_shared<testing::FakeSaveController>();
  std::shared_ptr<FakeTradeModel> trade_ = std::make_shared<FakeTradeModel>();
  core::di::Container container_;
  std::shared_ptr<ToolsModel> tools_;
  int changes_ = 0;
};

TEST_F(ToolsModelTest, BuyingTheLevelTwoWareRaisesALowLevelToTwo) {
  struct Case {
    const char* item;
    std::int32_t camera, sickle;
    std::int32_t cameraAfter, sickleAfter;
    int changes;
  };
  // Level 2 is a floor: a camera at 0 or 1 goes to 2 with one announcement, while one at 3 stays
  // at 3 in silence. CameraLevel3 shows that an id for another level is ignored.
  const Case cases[] = {
      {"CameraLevel2", 0, 0, 2, 0, 1}, {"CameraLevel2", 1, 0, 2, 0, 1}, {"CameraLevel2", 3, 0, 3, 0, 0},
      {"SickleLevel2", 0, 1, 0, 2, 1}, {"SickleLevel2", 0, 2, 0, 2, 0}, {"CameraLevel3", 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    // The levels are set straight in the save, so the model must read them there and not keep a
    // copy of its own.
    save_->state.CameraLevel = c.camera;
    save_->state.SickleLevel = c.sickle;
    changes_ = 0;
    Buy(c.item);
    EXPECT_EQ(tools_->CameraLevel(), c.cameraAfter) << c.item << " " << c.camera;
    EXPECT_EQ(tools_->SickleLevel(), c.sickleAfter) << c.item << " " << c.sickle;
    EXPECT_EQ(changes_, c.changes) << c.item;
  }
}

TEST_F(ToolsModelTest, EveryWriteIsAnnouncedEvenWithoutAChange) {
  tools_->CameraLevel(1);
  tools_->CameraLevel(1);
  tools_->SickleLevel(0);
  EXPECT_EQ(changes_, 3);
  EXPECT_EQ(save_->state.CameraLevel, 1);
}

TEST_F(ToolsModelTest, DisposingStopsListeningToPurchases) {
  // The fake still raises its event afterwards, so a level of 0 means the model no longer reacts
  // to it.
  tools_->OnDispose();
  Buy("CameraLevel2");
  EXPECT_EQ(tools_->CameraLevel(), 0);
}

}  // namespace
}  // namespace app
