/*
 * Loads item catalogues from text and from packaged resources, then looks items up by id.
 * LoadFromText replaces the public Items list, and GetById answers with the first item of that id
 * or with an empty placeholder. Bad text throws and leaves the list empty, while a JSON null or a
 * missing resource is only logged. With a container, resolving the database injects the link and
 * runs the load, so a load error comes out of Resolve.
 */
#include "app/items/item_db.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/di/container.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/temp_folder.h"

namespace app {
namespace {

using engine::LogLevel;

// The second fam_owl_1 has no components, so picking it by mistake would be noticed. Frame_gold
// leaves out two members of Tradable, and bonus_gems has no component list at all.
constexpr const char* kCatalogue = R"([
  {"Id": "fam_owl_1", "Components": [
    {"$type": "Zerv.Tavik.Items.Inventoriable, Tavik.Game", "TextureName": "owl_1"},
    {"$type": "Zerv.Tavik.Items.FamiliarComponent, Tavik.Game", "Star": 1},
    {"$type": "Zerv.Tavik.Items.Tradable, Tavik.Game", "Price": 10, "CurrencyType": 0, "IsDonatable": false,
     "IsSellable": true}]},
  {"Id": "frame_gold", "Components": [
    {"$type": "Zerv.Tavik.Items.DecorComponent, Tavik.Game", "DecorType": 0},
    {"$type": "Zerv.Tavik.Items.Tradable, Tavik.Game", "Price": 3, "CurrencyType": 1}]},
  {"Id": "fam_owl_1", "Components": []},
  {"Id": "bonus_gems"}
])";

TEST(ItemDBTest, ReadsTheCatalogueInFileOrderWithTypedComponents) {
  ItemDB db;
  db.LoadFromText(kCatalogue);
  // The repeated id is kept in the list, so there are four items and not three; only the lookup
  // hides the later one.
  ASSERT_EQ(db.Items.size(), 4u);
  EXPECT_EQ(db.Items[1]->Id, "frame_gold");

  auto owl = db.GetById("fam_owl_1");
  ASSERT_EQ(owl->Components.size(), 3u);
  EXPECT_EQ(owl->GetComponent<Inventoriable>()->TextureName, "owl_1");
  EXPECT_EQ(owl->GetComponent<FamiliarComponent>()->Star, 1);
  EXPECT_TRUE(owl->GetComponent<Tradable>()->IsSellable);

  // Members left out keep their defaults.
  auto frame = db.GetById("frame_gold");
  const Tradable* price = frame->GetComponent<Tradable>();
  EXPECT_EQ(price->CurrencyType, CurrencyType::Hard);
  EXPECT_FALSE(price->IsSellable);
  EXPECT_EQ(frame->GetComponent<DecorComponent>()->DecorType, shops::DecorType::Frame);
  EXPECT_TRUE(db.GetById("bonus_gems")->Components.empty());
}

TEST(ItemDBTest, AMissingIdLogsAndGivesAnEmptyPlaceholder) {
  ItemDB db;
  db.LoadFromText(kCatalogue);
  // Ids are compared exactly, so the upper-case form of an existing id is a miss too.
  for (const char* id : {"", "FAM_OWL_1", "unknown"}) {
    engine::LogCapture log;
    auto item = db.GetById(id);
    ASSERT_NE(item, nullptr);
    // The placeholder is never null in these cases, so a caller has to recognise a miss by its
    // empty Id.
    EXPECT_EQ(item->Id, "");
    EXPECT_TRUE(item->Components.empty());
    EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{std::string("Can't find item with ID=") + id});
  }
}

TEST(ItemDBTest, TheFirstOfTwoEqualIdsWins) {
  ItemDB db;
  db.LoadFromText(kCatalogue);
  // Comparing the pointers shows that the lookup shares the listed item and does not copy it.
  EXPECT_EQ(db.GetById("fam_owl_1"), db.Items[0]);
}

TEST(ItemDBTest, ALaterLoadReplacesTheIdsThatAreFound) {
  ItemDB db;
  db.LoadFromText(kCatalogue);
  db.LoadFromText(R"([{"Id": "late_item", "Components": []}])");
  engine::LogCapture log;
  // Nothing of the first load may remain: neither its items nor anything the lookup remembered
  // about them.
  EXPECT_EQ(db.GetById("late_item"), db.Items[0]);
  EXPECT_EQ(db.GetById("fam_owl_1")->Id, "");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't find item with ID=fam_owl_1"));
}

TEST(ItemDBTest, AnItemAddedAfterTheLoadIsFound) {
  ItemDB db;
  db.LoadFromText(kCatalogue);
  auto added = std::make_shared<Item>();
  added->Id = "added_later";
  // The item goes straight into the public list with no new load, so GetById must notice the
  // change and still find the older ids.
  db.Items.push_back(added);
  EXPECT_EQ(db.GetById("added_later"), added);
  EXPECT_EQ(db.GetById("fam_owl_1"), db.Items[0]);
}

TEST(ItemDBTest, NullTextGivesAnEmptyCatalogueWithAnError) {
  ItemDB db;
  db.LoadFromText(kCatalogue);
  engine::LogCapture log;
  // This is valid JSON without a list, so it is logged and does not throw as malformed text does.
  db.LoadFromText("null");
  EXPECT_TRUE(db.Items.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "DB is empty"));
}

TEST(ItemDBTest, AMalformedCatalogueFailsWholeAndLeavesItEmpty) {
  // A correct component body without its braces, so that the two cases built from it fail only
  // because of the one member added.
  const std::string component = R"("$type": "Zerv.Tavik.Items.PlantComponent, Tavik.Game", "Star": 2)";
  struct Case {
    const char* name;
    std::string text;
  };
  // Most cases break a single rule of the format. The class name has to come before the other
  // members, has to be a known concrete class and has to name the expected module; a component
  // with the right members in the wrong order is therefore refused.
  const Case cases[] = {
      {"not JSON", "[{\"Id\": "},
      {"no $type", R"([{"Id": "a", "Components": [{"Star": 2}]}])"},
      {"$type not first",
       R"([{"Id": "a", "Components": [{"Star": 2, "$type": "Zerv.Tavik.Items.PlantComponent, Tavik.Game"}]}])"},
      {"unknown class", R"([{"Id": "a", "Components": [{"$type": "Zerv.Tavik.Items.Spell, Tavik.Game"}]}])"},
      {"the abstract base",
       R"([{"Id": "a", "Components": [{"$type": "Zerv.Tavik.Items.ItemComponent, Tavik.Game"}]}])"},
      {"another module", R"([{"Id": "a", "Components": [{"$type": "Zerv.Tavik.Items.PlantComponent, Other"}]}])"},
      {"undeclared component member", "[{\"Id\": \"a\", \"Components\": [{" + component + ", \"Color\": 1}]}]"},
      {"undeclared item member", "[{\"Id\": \"a\", \"Price\": 3, \"Components\": [{" + component + "}]}]"},
      {"null component", R"([{"Id": "a", "Components": [null]}])"},
      {"not a list", R"({"Id": "a"})"},
      {"wrong member type",
       R"([{"Id": "a", "Components": [{"$type": "Zerv.Tavik.Items.PlantComponent, Tavik.Game", "Star": "two"}]}])"},
  };
  for (const auto& c : cases) {
    ItemDB db;
    // A good catalogue goes in first, so an empty list afterwards proves that the failed load also
    // dropped the old items.
    db.LoadFromText(kCatalogue);
    EXPECT_THROW(db.LoadFromText(c.text), ItemCatalogueError) << c.name;
    EXPECT_TRUE(db.Items.empty()) << c.name;
  }
}

class ItemDBResourceTest : public ::testing::Test {
 protected:
  void Package(const std::string& name, const std::string& content) {
    // An output stream doesn't create missing folders, so the parent must exist before the file is
    // opened.
    std::filesystem::create_directories((folder_ / name).parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test loads it.
    std::ofstream(folder_ / name) << content;
  }
  static std::shared_ptr<ItemsDBTextLink> Link(std::string file) {
    auto link = std::make_shared<ItemsDBTextLink>();
    link->JsonFile = std::move(file);
    return link;
  }

  engine::TempFolder folder_;
  // Declared after folder_ because it is built from its path; it is also destroyed first, while
  // the folder still exists.
  engine::ScopedResourceRoot root_{folder_.Path()};
};

TEST_F(ItemDBResourceTest, InjectionLoadsTheTextTheLinkNames) {
  Package("Definitions/Items.json", kCatalogue);
  core::di::Container container;
  // The link gives the resource name without the .json ending of the packaged file, and it must be
  // registered before the database is resolved.
  container.RegisterInstance(Link("Definitions/Items"));
  container.RegisterSingleton<ItemDB>();
  EXPECT_EQ(container.Resolve<ItemDB>()->Items.size(), 4u);
}

TEST_F(ItemDBResourceTest, WithoutALinkOrItsTextTheCatalogueStaysEmpty) {
  ItemDB unlinked;
  // No container is involved, so the test calls the hook itself; a null link is accepted and
  // nothing is loaded.
  unlinked.OnInjected();
  EXPECT_TRUE(unlinked.Items.empty());

  engine::LogCapture log;
  ItemDB missing;
  missing.ItemsDBTextLink = Link("Definitions/Nothing");
  missing.OnInjected();
  EXPECT_TRUE(missing.Items.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't find the item catalogue text 'Definitions/Nothing'"));
}

TEST_F(ItemDBResourceTest, AMalformedCatalogueReachesTheResolutionThatLoadedIt) {
  Package("Definitions/Items.json", R"([{"Id": "a", "Components": [{"Star": 2}]}])");
  core::di::Container container;
  container.RegisterInstance(Link("Definitions/Items"));
  container.RegisterSingleton<ItemDB>();
  // Registering the class loads nothing. The text is read during Resolve, which lets the error
  // through with its own type.
  EXPECT_THROW(container.Resolve<ItemDB>(), ItemCatalogueError);
}

}  // namespace
}  // namespace app
