#include "toolkit/ui/windows_stack.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/log.h"

namespace toolkit {
namespace {

class FakeWindow : public IWindow {
 public:
  explicit FakeWindow(std::string name) : name_(std::move(name)) {}
  bool Shown() const override { return shown; }
  void SetShown(bool value) override { shown = value; }
  void SetLayer(int value) override { layer = value; }
  void Hide() override { ++hidden; }
  std::string ToString() const override { return name_; }
  void Open() { OnStartOpeningWindow(this); }
  void Close() { OnClosingWindow(this); }

  bool shown = false;
  int layer = -1;
  int hidden = 0;

 private:
  std::string name_;
};

TEST(WindowsStackTest, OpenOrderGivesLayersAndClosingRenumbers) {
  WindowsStack stack;
  FakeWindow a("A"), b("B"), c("C");
  for (auto* w : {&a, &b, &c}) stack.Register(*w);
  a.Open();
  b.Open();
  c.Open();
  EXPECT_EQ((std::vector<int>{a.layer, b.layer, c.layer}), (std::vector<int>{0, 1, 2}));
  b.Close();
  EXPECT_EQ(c.layer, 1);
  a.Open();
  EXPECT_EQ(c.layer, 0);
  EXPECT_EQ(a.layer, 1);
  stack.HideUpper();
  EXPECT_EQ(a.hidden, 1);
}

TEST(WindowsStackTest, RegistrationErrorsAndGroups) {
  engine::LogCapture log;
  WindowsStack stack;
  FakeWindow a("A"), b("B");
  b.shown = true;
  stack.Register(a, "Hud");
  stack.Register(a, "Hud");
  stack.Register(b);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "A already registred"));
  EXPECT_EQ(b.layer, 0);
  EXPECT_EQ(stack.Groups(), (std::vector<std::string>{"Hud", "DefaultGroup"}));
  a.Open();
  stack.HideGroups({"Hud"});
  EXPECT_EQ(a.hidden, 1);
  EXPECT_EQ(b.hidden, 0);
  stack.Unregister(a);
  stack.Unregister(a);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "A is not registred"));
  // Unregistered windows stay stacked but are no longer hidden by group.
  stack.HideGroups({"Hud"});
  EXPECT_EQ(a.hidden, 1);
}

TEST(WindowsStackTest, ADestroyedWindowLeavesTheStackAndTheLivingOnesAreNumberedAgain) {
  WindowsStack stack;
  auto a = std::make_unique<FakeWindow>("A");
  FakeWindow b("B"), c("C"), d("D");
  for (auto* w : {a.get(), &b, &c, &d}) stack.Register(*w);
  a->Open();
  b.Open();
  c.Open();
  b.Close();
  a->Open();
  // Unregistered, A stays stacked on top of C until it is destroyed.
  stack.Unregister(*a);
  EXPECT_EQ(stack.Stack(), (std::vector<IWindow*>{&c, a.get()}));
  a.reset();
  stack.HideUpper();
  EXPECT_EQ(c.hidden, 1);
  EXPECT_EQ(c.layer, 0);
  EXPECT_EQ(stack.Stack(), std::vector<IWindow*>{&c});
  d.Open();
  EXPECT_EQ(d.layer, 1);
  d.Close();
  EXPECT_EQ(c.layer, 0);
  b.Open();
  EXPECT_EQ(b.layer, 1);
  EXPECT_EQ(stack.Stack(), (std::vector<IWindow*>{&c, &b}));
  // A window made at the dead one's place can be registered anew.
  auto again = std::make_unique<FakeWindow>("A again");
  engine::LogCapture log;
  stack.Register(*again, "Hud");
  EXPECT_TRUE(log.Lines().empty());
  stack.HideGroups({"Hud", "DefaultGroup"});
  EXPECT_EQ(b.hidden, 1);
}

}  // namespace
}  // namespace toolkit
