/*
 * Checks the helpers that turn resource files into templates, text, data objects and materials,
 * and the component that gives a renderer its own material. Files are written into a temporary
 * folder that acts as the resource root and are asked for by path without their extension.
 * Failures are judged by null results, exceptions or captured error messages.
 */
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "engine/image_decoder.h"
#include "engine/log.h"
#include "engine/recorder.h"
#include "engine/render/renderer.h"
#include "engine/resources.h"
#include "engine/temp_folder.h"
#include "toolkit/compact_material.h"
#include "toolkit/data_asset_utils.h"
#include "toolkit/resource_reader.h"
#include "toolkit/resources_prefab_locator.h"
#include "toolkit/shared_material_detacher.h"
#include "toolkit/ui/sprite_holder.h"

namespace toolkit {
namespace {

struct ResourceLoadersTest : engine::testing::EngineFixture, ::testing::Test {
  void Write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories((folder / name).parent_path());
    std::ofstream(folder / name) << text;
  }
  engine::TempFolder folder;
  engine::ScopedResourceRoot root{folder.Path()};
  engine::LogCapture log;
};

// The name is looked for inside the path: "Coin" already occurs in "Prefabs/BigCoin", so that
// first entry wins over the exact match after it.
TEST_F(ResourceLoadersTest, LocatorLoadsTheFirstPathHoldingTheName) {
  Write("Prefabs/BigCoin.template", R"({"root": {"name": "BigCoin"}})");
  Write("Prefabs/Coin.template", R"({"root": {"name": "Coin"}})");
  auto* locator = world.CreateNode("Locator")->AddComponent<ResourcesPrefabLocator>();
  locator->_prefabPaths = {"Prefabs/BigCoin", "Prefabs/Coin"};
  auto found = locator->GetPrefab("Coin");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->GetName(), "BigCoin");
  // Ordinal: the case must match.
  EXPECT_EQ(locator->GetPrefab("coin"), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Couldn't find prefab with name \"coin\"! Check ResourcesPrefabLocator config!"));
}

TEST_F(ResourceLoadersTest, ReaderOpensTextAndOnlyOpenFileThrows) {
  Write("Config/Notes.txt", "first\nsecond");
  ResourceReader reader;
  auto in = reader.OpenFile("Config/Notes");
  ASSERT_TRUE(in);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(*in), {}), "first\nsecond");
  EXPECT_EQ(reader.TryOpenFile("Config/Missing"), nullptr);
  try {
    // Reaching the next line means nothing was thrown, and FAIL then ends the test. An exception
    // of a type not derived from runtime_error passes the handler and fails the test too.
    reader.OpenFile("Config/Missing");
    FAIL() << "OpenFile of a missing resource returned";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Text Asset didn't load properly! Config/Missing");
  }
}

TEST_F(ResourceLoadersTest, DataAssetsComeFromResourcesOnly) {
  Write("Sprites/Icons.json", R"({"_path": "icons"})");
  auto holder = DataAssetUtils::LoadFromResource<SpriteHolder>("Sprites/Icons");
  ASSERT_TRUE(holder);
  EXPECT_EQ(holder->Path(), "icons");
  EXPECT_EQ(DataAssetUtils::LoadFromAsset<SpriteHolder>("Sprites/Icons"), nullptr);
  EXPECT_EQ(DataAssetUtils::LoadFromResource<SpriteHolder>("Sprites/Missing"), nullptr);
  // Two of the three loads give null but one error is expected, so one of the two misses stays
  // silent.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(ResourceLoadersTest, DetacherGivesItsRendererAPrivateCopyForItsLifetime) {
  auto shared = engine::Material::Create(nullptr, "Stone");
  shared->SetFloat("_Hue", 1.f);
  engine::Node* first = world.CreateNode("First");
  engine::Node* second = world.CreateNode("Second");
  for (engine::Node* node : {first, second}) node->AddComponent<engine::Renderer>()->SetSharedMaterial(shared);
  auto* detacher = first->AddComponent<SharedMaterialDetacher>();
  // A weak pointer lets the test watch the copy without keeping it alive. After the detacher is
  // destroyed it can expire only if the renderer has let go of the copy as well.
  std::weak_ptr<engine::Material> copy = detacher->MaterialCopy();
  ASSERT_FALSE(copy.expired());
  EXPECT_NE(copy.lock(), shared);
  first->GetComponent<engine::Renderer>()->GetSharedMaterial()->SetFloat("_Hue", 5.f);
  EXPECT_EQ(shared->GetFloat("_Hue"), 1.f);
  EXPECT_EQ(second->GetComponent<engine::Renderer>()->GetSharedMaterial(), shared);

  engine::DestroyImmediate(detacher);
  EXPECT_TRUE(copy.expired());
  // A node without a renderer, or a renderer without a material, is left alone.
  EXPECT_FALSE(world.CreateNode("Bare")->AddComponent<SharedMaterialDetacher>()->MaterialCopy());
}

TEST_F(ResourceLoadersTest, CompactMaterialWrapsTheTextureInItsShader) {
  engine::DecodedImage colour{1, 1, false, {10, 20, 30, 255}};
  // Binary mode keeps newline bytes in the PNG data unchanged. The encoded temporaries live until
  // the end of the statement, so the pointer from data() holds during the write, and the stream
  // then closes the file.
  std::ofstream(folder / "rgb.bytes", std::ios::binary)
      .write(reinterpret_cast<const char*>(engine::ImageDecoder::EncodePng(colour).data()),
             static_cast<std::streamsize>(engine::ImageDecoder::EncodePng(colour).size()));
  // The registry is global, so the shader is added before the material asks for it by name and
  // reset at the end for later tests.
  engine::ShaderRegistry::Register("Custom/Unlit", 3000);
  Write("Materials/Leaf.json", R"({"_width": 1, "_height": 1, "_rgbFile": "rgb", "_shader": "Custom/Unlit"})");
  auto asset = DataAssetUtils::LoadFromResource<CompactMaterial>("Materials/Leaf");
  ASSERT_TRUE(asset);
  auto material = asset->LoadMaterial();
  EXPECT_EQ(material->GetShader()->GetName(), "Custom/Unlit");
  ASSERT_TRUE(material->GetMainTexture());
  EXPECT_EQ(material->GetMainTexture()->GetPixels32()[0].g, 20);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  engine::ShaderRegistry::Reset();
}

}  // namespace
}  // namespace toolkit
