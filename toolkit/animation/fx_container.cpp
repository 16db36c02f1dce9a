/*
 * Plays pooled copies of effect templates by entry name and tracks them in a list of name and copy
 * pairs. Play and AddAttachment both validate first, then take out and stop a copy already running
 * under the name, then go through StartCopy, which pops, anchors, starts and lists the new one.
 * Mount-point counts come from a component read out of the template's data, so asking for a count
 * needs no copy. Stopping and popping can run code that re-enters the container, so a copy leaves
 * the list before it is stopped.
 */
#include "toolkit/animation/fx_container.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/component_registry.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "toolkit/pool/pool_manager_singleton.h"
#include "toolkit/transform_extensions.h"

namespace toolkit {
namespace {

// The first component of the template's root that is mountable, made from its file fields outside any
// world. References in its fields point into a copy that does not exist, so they stay unset.
std::shared_ptr<IMountableFX> ReadMountable(const engine::Template& original) {
  const nlohmann::json& document = original.GetDocument();
  auto root = document.find("root");
  if (root == document.end()) return nullptr;
  auto components = root->find("components");
  if (components == root->end() || !components->is_array()) return nullptr;
  for (const nlohmann::json& record : *components) {
    // A record without a type, or with an unregistered one, is skipped rather than treated as an
    // error.
    const auto* entry = engine::ComponentRegistry::Find(record.value("type", std::string()));
    if (!entry) continue;
    std::shared_ptr<engine::Component> component = entry->create();
    auto* mountable = dynamic_cast<IMountableFX*>(component.get());
    if (!mountable) continue;
    if (auto fields = record.find("fields"); fields != record.end()) {
      // Fields must be read before the component is used, since its mount-point count can depend
      // on them, as StretchFX's does on its MountObjects. The report is discarded.
      engine::FieldReport ignored;
      engine::FieldSink::Read(*fields, *component, nullptr, ignored, original.GetSource());
    }
    // This aliasing pointer shares ownership of the whole component while pointing at its
    // IMountableFX part, so the component lives as long as the cached pointer.
    return std::shared_ptr<IMountableFX>(component, mountable);
  }
  return nullptr;
}

}  // namespace

void FXContainerEntry::DeclareFields(engine::FieldSink& f) {
  f("EntryName", EntryName);
  f("PrefabFX", PrefabFX);
}

FXContainer::FXContainer() {
  _containerEntries.emplace_back();
  _containerEntries.back().EntryName = "New Entry";
}

void FXContainer::DeclareFields(engine::FieldSink& f) {
  f("_containerEntries", _containerEntries);
  engine::Behaviour::DeclareFields(f);
}

const FXContainerEntry* FXContainer::FindEntry(std::string_view name) const {
  // Names are not required to be unique; with duplicates the first entry in list order wins.
  for (const auto& entry : _containerEntries)
    if (entry.EntryName == name) return &entry;
  return nullptr;
}

std::shared_ptr<IMountableFX> FXContainer::GetMountableFX(const FXContainerEntry& entry) {
  std::shared_ptr<engine::Template> original = entry.PrefabFX.Get();
  if (!original) return nullptr;
  // The cache is refreshed when the reference yields a different template object. The separate
  // read flag lets a null result be cached too, so a template without a mountable component is not
  // parsed again on each call.
  if (!entry._mountableRead || entry._mountableOf.lock() != original) {
    entry._mountable = ReadMountable(*original);
    entry._mountableOf = original;
    entry._mountableRead = true;
  }
  return entry._mountable;
}

int FXContainer::GetMountPointsCount(std::string_view entryName) const {
  const FXContainerEntry* entry = FindEntry(entryName);
  if (!entry) return 1;
  auto mountable = GetMountableFX(*entry);
  return mountable ? mountable->MountPointsCount() : 1;
}

void FXContainer::Play(std::string_view entryName, std::span<const engine::Ref<engine::Node>> mountPoints) {
  const FXContainerEntry* entry = FindEntry(entryName);
  if (!entry) {
    engine::Log::Error("Either couldn't find FXEntry for \"" + std::string(entryName) +
                       "\" or something is missing inside it.");
    return;
  }
  if (!entry->PrefabFX.Get()) {
    engine::Log::Error("Missing prefab on " + entry->EntryName);
    return;
  }
  // The copy goes under the first mount point, so without one there is nowhere to play it.
  engine::Node* first = mountPoints.empty() ? nullptr : mountPoints.front().Get();
  if (!first) {
    engine::Log::Error("Missing mount point on " + entry->EntryName);
    return;
  }
  if (auto mountable = GetMountableFX(*entry)) {
    // Counts only the non-null mounts: two slots with one empty give 1, which is too few for an
    // effect that takes 2. Both cases are logged and playing goes on.
    int count = 0;
    for (const auto& mount : mountPoints) {
      if (!mount)
        engine::Log::Error("Null mount point for '" + entry->EntryName + "'");
      else
        ++count;
    }
    if (count < mountable->MountPointsCount())
      engine::Log::Error("Not enougth mount points for '" + entry->EntryName + "'");
  }
  // The checks above return before this point, so a call that fails them leaves the copy already
  // playing under the name untouched.
  if (auto old = TakePlaying(entryName)) old->Stop();
  StartCopy(*entry, entryName, *first, mountPoints);
}

void FXContainer::AddAttachment(std::string_view attachmentName, std::string_view mountName) {
  const FXContainerEntry* entry = FindEntry(attachmentName);
  if (!entry) {
    engine::Log::Error("Can't find attachment with name = " + std::string(attachmentName));
    return;
  }
  // The search starts at the parent so that nodes beside the container can serve as mounts. A
  // container without a parent ends in the same error as an unknown mount name.
  engine::Transform* parent = GetTransform().GetParent();
  engine::Transform* mount = parent ? TransformExtensions::FindChildByName(*parent, mountName) : nullptr;
  if (!mount) {
    engine::Log::Error("Can't find mount with name = " + std::string(mountName));
    return;
  }
  if (!entry->PrefabFX.Get()) {
    engine::Log::Error("Missing prefab on " + entry->EntryName);
    return;
  }
  // A second attachment under a playing name replaces the first, as a replayed entry does.
  if (auto old = TakePlaying(attachmentName)) old->Stop();
  // The empty list means no mount point is set on the copy; the attachment is only parented to the
  // mount.
  StartCopy(*entry, attachmentName, mount->GetNode(), {});
}

void FXContainer::StartCopy(const FXContainerEntry& entry, std::string_view name, engine::Node& parent,
                            std::span<const engine::Ref<engine::Node>> mountPoints) {
  // The copy's hooks run inside the pop and may change the container, so what is needed is taken first.
  const PoolOriginal original(entry.PrefabFX.Get());
  // An owned copy of the name, because the view may refer to text that a hook changes or frees
  // during the pop.
  const std::string key(name);
  auto poolObject = PoolManagerSingleton::Pop(original, glm::vec3(0.f), &parent.GetTransform(), true);
  if (engine::Node* copy = poolObject ? poolObject->GetInstance() : nullptr) {
    // The anchors go to the copy's own component, not to the cached one from GetMountableFX, which
    // belongs to no node and only answers counts.
    if (auto* mountable = copy->GetComponent<IMountableFX>()) {
      // Advances only for live nodes, so gaps close up: mounts A, null, B become mount points 0
      // and 1, not 0 and 2.
      int index = 0;
      try {
        for (const auto& mount : mountPoints)
          if (engine::Node* node = mount.Get()) mountable->SetMountPoint(index++, &node->GetTransform());
      } catch (const std::out_of_range& e) {
        // More mount points than the effect has anchors: the rest are left out.
        engine::Log::Error(e.what());
      }
    }
  }
  // The pop may have given no copy; PlayingFX then does nothing in Play and Stop, yet it is still
  // listed under the name.
  auto playing = std::make_unique<PlayingFX>(std::move(poolObject));
  playing->Play();
  // A hook of the new copy may have started another one under the same name meanwhile.
  if (auto replaced = TakePlaying(key)) replaced->Stop();
  // Added last, after any rival of the same name was removed, which keeps the list to one copy per
  // name.
  _playingFxs.emplace_back(key, std::move(playing));
}

void FXContainer::Stop(std::string_view entryName) {
  if (auto playing = TakePlaying(entryName)) playing->Stop();
}

std::unique_ptr<PlayingFX> FXContainer::TakePlaying(std::string_view name) {
  auto it = std::find_if(_playingFxs.begin(), _playingFxs.end(), [&](const auto& p) { return p.first == name; });
  if (it == _playingFxs.end()) return nullptr;
  // Ownership moves out before the erase, which would otherwise destroy the PlayingFX along with
  // its pair.
  auto playing = std::move(it->second);
  _playingFxs.erase(it);
  return playing;
}

const PlayingFX* FXContainer::GetPlayingFX(std::string_view name) const {
  for (const auto& [playingName, playing] : _playingFxs)
    if (playingName == name) return playing.get();
  return nullptr;
}

// The returned reference lasts only until entries are next added or removed, since the vector may
// then move its elements.
FXContainerEntry& FXContainer::AddNewEntry() { return _containerEntries.emplace_back(); }

void FXContainer::RemoveEntry(const FXContainerEntry& entry) {
  // Matches by address, not by name, so among entries with equal names exactly the given one goes.
  // A reference to an entry outside this container removes nothing.
  auto it = std::find_if(_containerEntries.begin(), _containerEntries.end(),
                         [&](const FXContainerEntry& e) { return &e == &entry; });
  if (it != _containerEntries.end()) _containerEntries.erase(it);
}

void FXContainer::OnDestroy() {
  // The list is moved out first because a stop may re-enter the container, and changing the list
  // during the loop would invalidate its iterators.
  auto playing = std::move(_playingFxs);
  _playingFxs.clear();
  for (auto& [name, fx] : playing) fx->Stop();
}

}  // namespace toolkit
