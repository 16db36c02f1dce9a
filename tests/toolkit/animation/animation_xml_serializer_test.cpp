/*
 * Saves animation event records as XML, reads them back, and checks both the exact text and the
 * tolerance of the reader. Sample and kSampleText are two forms of the same record, so a change to
 * the format must change both. Records travel two ways: SaveFile and LoadFile work on a folder,
 * while LoadFromResources finds packaged files below the resource root. They differ in failure:
 * LoadFile throws on a file it can't interpret, and LoadFromResources logs and returns nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/temp_folder.h"
#include "toolkit/animation/animation_xml_serializer.h"
#include "toolkit/animation/character_animation_controller_xml_proxy.h"

namespace toolkit {
namespace {

using Record = CharacterAnimationControllerXmlProxy;
using engine::LogLevel;

// Builds a record that covers the cases of the format: set and absent names, finite and infinite
// times, and a list of mount points. Its fields must match kSampleText one for one.
Record Sample() {
  Record record;
  record.Name = "Tree";
  AudioEventProxy walk;
  walk.AnimName = "Base Layer.Walk";
  walk.TimeToPlay = 0.35f;
  walk.Sound = Sound::CharRun;
  // AnimName stays unset here, so the written element has no AnimationName attribute at all,
  // rather than an empty one.
  AudioEventProxy silent;
  // Infinity is written as INF, the XML Schema spelling, and not in the form the C++ streams use.
  silent.TimeToPlay = std::numeric_limits<float>::infinity();
  silent.Sound = Sound::None;
  record.AudioEvents = {walk, silent};
  CompositeFXProxy cast;
  cast.AnimName = "Base Layer.Cast";
  cast.TimeToPlay = 0.2f;
  cast.TimeToStop = 0.9f;
  cast.FXName = "Sparkle";
  cast.MountPoints = std::vector<std::string>{"HandL", "HandR"};
  record.CompositeFXEvents = {cast};
  return record;
}

// The exact bytes expected on disk: a UTF-8 byte order mark, line feeds only, two-space indents
// and a final line feed. TimeToStop appears as -1 although Sample never sets it on the audio
// events, because default values are written too. The mount points share one attribute, separated
// by single spaces.
constexpr const char* kSampleText =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<CharacterAnimationControllerXmlProxy Name=\"Tree\">\n"
    "  <AudioEvents>\n"
    "    <AudioEvent AnimationName=\"Base Layer.Walk\" TimeToPlay=\"0.35\" TimeToStop=\"-1\" Sound=\"CharRun\" />\n"
    "    <AudioEvent TimeToPlay=\"INF\" TimeToStop=\"-1\" Sound=\"None\" />\n"
    "  </AudioEvents>\n"
    "  <CompositeFXEvents>\n"
    "    <CompositeFX AnimationName=\"Base Layer.Cast\" TimeToPlay=\"0.2\" TimeToStop=\"0.9\" FXName=\"Sparkle\" "
    "MountPoints=\"HandL HandR\" />\n"
    "  </CompositeFXEvents>\n"
    "</CharacterAnimationControllerXmlProxy>\n";

// Each test gets its own temporary folder. Settings isn't created by the fixture; tests that write
// files there directly must create it first.
struct AnimationXMLSerializerTest : ::testing::Test {
  engine::TempFolder folder;
  std::string Dir() const { return (folder / "Settings").string(); }
};

TEST_F(AnimationXMLSerializerTest, AWrittenRecordHasTheDocumentedFormAndReadsBackTheSame) {
  // The Settings folder doesn't exist yet, so a successful save also shows that SaveFile creates
  // it.
  ASSERT_TRUE(AnimationXMLSerializer::SaveFile(Dir(), "Tree", Sample()));
  EXPECT_EQ(engine::FileSystem::ReadAllText(folder / "Settings" / "Tree.xml"), std::optional<std::string>(kSampleText));
  EXPECT_EQ(AnimationXMLSerializer::LoadFile<Record>(Dir(), "Tree"), Sample());

  // An empty record writes empty lists, and no name.
  ASSERT_TRUE(AnimationXMLSerializer::SaveFile(Dir(), "Empty", Record()));
  EXPECT_EQ(engine::FileSystem::ReadAllText(folder / "Settings" / "Empty.xml"),
            std::optional<std::string>("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                       "<CharacterAnimationControllerXmlProxy>\n  <AudioEvents />\n"
                                       "  <CompositeFXEvents />\n</CharacterAnimationControllerXmlProxy>\n"));
  EXPECT_EQ(AnimationXMLSerializer::LoadFile<Record>(Dir(), "Empty"), Record());
}

TEST_F(AnimationXMLSerializerTest, ReadingToleratesOrderUnknownsAndMissingParts) {
  // This text differs from what SaveFile writes: no byte order mark or encoding, CRLF line ends,
  // an unknown element and unknown attributes, attributes in another order, and no
  // CompositeFXEvents list. None of that may make the load fail.
  const std::string text =
      "<?xml version=\"1.0\"?>\r\n<CharacterAnimationControllerXmlProxy Extra=\"1\">\r\n"
      "  <Unknown />\r\n"
      "  <AudioEvents>\r\n    <AudioEvent Sound=\"Rain\" AnimationName=\"L.A\" Other=\"x\" />\r\n"
      "    <AudioEvent TimeToPlay=\" 2.5 \" />\r\n  </AudioEvents>\r\n"
      "</CharacterAnimationControllerXmlProxy>";
  std::filesystem::create_directories(folder / "Settings");
  ASSERT_TRUE(engine::FileSystem::WriteAtomic(folder / "Settings" / "Loose.xml", text));
  auto record = AnimationXMLSerializer::LoadFile<Record>(Dir(), "Loose");
  // The later lines dereference the record, so a failed load must end the test here.
  ASSERT_TRUE(record);
  EXPECT_FALSE(record->Name);
  EXPECT_TRUE(record->CompositeFXEvents.empty());
  ASSERT_EQ(record->AudioEvents.size(), 2u);
  EXPECT_EQ(record->AudioEvents[0].AnimName, "L.A");
  EXPECT_EQ(record->AudioEvents[0].Sound, Sound::Rain);
  EXPECT_EQ(record->AudioEvents[0].TimeToPlay, 0.f);
  // Absent attributes keep the plain values: no stop, ButtonTap.
  EXPECT_EQ(record->AudioEvents[1].TimeToStop, -1.f);
  EXPECT_EQ(record->AudioEvents[1].Sound, Sound::ButtonTap);
  // The spaces around the number in the text are ignored.
  EXPECT_EQ(record->AudioEvents[1].TimeToPlay, 2.5f);
  EXPECT_FALSE(record->AudioEvents[1].AnimName);
}

TEST_F(AnimationXMLSerializerTest, CompositeRecordsKeepTheirOwnDefaultsAndSplitMountNamesAtWhiteSpace) {
  pugi::xml_document document;
  // The mount names are separated by runs of spaces, a tab and a line break, with space at both
  // ends. Each run counts as one separator, so no empty names appear.
  ASSERT_TRUE(document.load_string(R"(<R><CompositeFXEvents><CompositeFX FXName="Beam" MountPoints="  A	B
C " /><CompositeFX /></CompositeFXEvents></R>)"));
  Record record;
  // ReadXml takes the record's root element itself and doesn't check its name here: R is accepted,
  // while LoadFile below rejects a foreign root.
  record.ReadXml(document.document_element());
  ASSERT_EQ(record.CompositeFXEvents.size(), 2u);
  // An absent TimeToStop is 0 for a composite effect but -1 for an audio event, so the two kinds
  // can't share one default.
  EXPECT_EQ(record.CompositeFXEvents[0].TimeToStop, 0.f);
  EXPECT_EQ(record.CompositeFXEvents[0].MountPoints, (std::vector<std::string>{"A", "B", "C"}));
  // An absent attribute leaves the list unset, which is distinct from a list with no names.
  EXPECT_FALSE(record.CompositeFXEvents[1].MountPoints);
  EXPECT_FALSE(record.CompositeFXEvents[1].FXName);
}

TEST_F(AnimationXMLSerializerTest, FilesThatCannotBeReadAsTheRecordFail) {
  std::filesystem::create_directories(folder / "Settings");
  // One file for each kind of failure: a time that isn't a number, a sound name that isn't known,
  // a root element of another name, and XML whose root is never closed.
  for (const auto& [name, text] : std::vector<std::pair<std::string, std::string>>{
           {"Number", "<CharacterAnimationControllerXmlProxy><AudioEvents><AudioEvent TimeToPlay=\"fast\" /></AudioEvents>"
                      "</CharacterAnimationControllerXmlProxy>"},
           {"Sound", "<CharacterAnimationControllerXmlProxy><AudioEvents><AudioEvent Sound=\"Bang\" /></AudioEvents>"
                     "</CharacterAnimationControllerXmlProxy>"},
           {"Other", "<SomethingElse />"},
           {"Broken", "<CharacterAnimationControllerXmlProxy>"}}) {
    ASSERT_TRUE(engine::FileSystem::WriteAtomic(folder / "Settings" / (name + ".xml"), text));
    EXPECT_THROW(AnimationXMLSerializer::LoadFile<Record>(Dir(), name), std::runtime_error) << name;
  }
  // A missing file or folder is an ordinary outcome and gives an empty optional; only a file that
  // exists but can't be read as the record throws.
  EXPECT_EQ(AnimationXMLSerializer::LoadFile<Record>(Dir(), "Missing"), std::nullopt);
  EXPECT_EQ(AnimationXMLSerializer::LoadFile<Record>((folder / "Nowhere").string(), "Tree"), std::nullopt);
}

TEST_F(AnimationXMLSerializerTest, PackagedRecordsAreFoundByResourceName) {
  std::filesystem::create_directories(folder / "SavedSettings" / "CharControllers");
  // Binary mode keeps the line feeds as they are on every platform. The temporary stream closes at
  // the end of the statement, so the file is complete before it is loaded.
  std::ofstream(folder / "SavedSettings" / "CharControllers" / "Tree.xml", std::ios::binary) << kSampleText;
  std::ofstream(folder / "SavedSettings" / "CharControllers" / "Bad.xml", std::ios::binary) << "<Nope />";
  // From here to the end of the test, resource names are looked up below the temporary folder.
  engine::ScopedResourceRoot root(folder.Path());
  EXPECT_EQ(AnimationXMLSerializer::ResourceName(AnimationXMLSerializer::PathToControllerBackups, "Tree"),
            "SavedSettings/CharControllers/Tree");
  EXPECT_EQ(AnimationXMLSerializer::ResourceName("/Res", "Tree"), "/Tree");

  EXPECT_EQ(AnimationXMLSerializer::LoadFromResources<Record>(AnimationXMLSerializer::PathToControllerBackups, "Tree"),
            Sample());
  // Capturing starts after the successful load, and the whole warning list is compared, so a
  // missing file must produce exactly this one message.
  engine::LogCapture log;
  EXPECT_FALSE(AnimationXMLSerializer::LoadFromResources<Record>(AnimationXMLSerializer::PathToControllerBackups, "Rock"));
  EXPECT_EQ(log.Messages(LogLevel::Warning),
            std::vector<std::string>{"Couldn't find file \"Rock\" at \"SavedSettings/CharControllers/Rock.xml\"!"});
  // The file exists but has the wrong root element. Where LoadFile would throw, this call returns
  // nothing and logs an error with the file's path.
  EXPECT_FALSE(AnimationXMLSerializer::LoadFromResources<Record>(AnimationXMLSerializer::PathToControllerBackups, "Bad"));
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "Couldn't read \"SavedSettings/CharControllers/Bad.xml\""));
}

}  // namespace
}  // namespace toolkit
