#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/field_binder.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/templates.h"
#include "toolkit/animation/i_mountable_fx.h"
#include "toolkit/animation/playing_fx.h"

namespace toolkit {

// One effect a container can show: a name and the effect template (whose root carries the PrefabFX).
struct FXContainerEntry {
  std::string EntryName;
  engine::AssetRef<engine::Template> PrefabFX;

  // File form: {"EntryName": "Sparkle", "PrefabFX": "Effects/Sparkle"}.
  void DeclareFields(engine::FieldSink& f);

 private:
  friend class FXContainer;
  // The template root's mountable component, read from the template's data without making a copy.
  mutable std::shared_ptr<IMountableFX> _mountable;
  mutable std::weak_ptr<engine::Template> _mountableOf;
  mutable bool _mountableRead = false;
};

// The effects a character can show: plays pooled copies of its entries' templates on mount points of the
// character, and attachments under named nodes, one playing copy per name. A new container holds one entry
// named "New Entry" without a template. Destroying it returns every playing copy to the pool.
//
// Mount points go to the mountable component of the copy that plays (so a reused copy gets the new anchors);
// the counts and their errors follow the template's component.
class FXContainer : public engine::Behaviour {
 public:
  FXContainer();

  std::span<const FXContainerEntry> ContainerEntries() const { return _containerEntries; }

  // Plays the entry at local (0, 0, 0) under the first mount point (restarting it when it plays). Errors:
  // no such entry, no template, no first mount point; a null mount point and too few mount points are
  // reported but the effect still plays.
  void Play(std::string_view entryName, std::span<const engine::Ref<engine::Node>> mountPoints);
  // Stops the effect or attachment of that name, when it plays.
  void Stop(std::string_view entryName);
  // Plays the entry under the node found by name below the container node's parent (replacing an attachment
  // of the same name).
  void AddAttachment(std::string_view attachmentName, std::string_view mountName);
  // The mount points the entry's effect takes; 1 for an unknown entry or an effect without a mountable part.
  int GetMountPointsCount(std::string_view entryName) const;

  // Editing aids: a new entry without name and template, to be filled in.
  FXContainerEntry& AddNewEntry();
  void RemoveEntry(const FXContainerEntry& entry);

  // The copy playing under that name, or null.
  const PlayingFX* GetPlayingFX(std::string_view name) const;

 protected:
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  const FXContainerEntry* FindEntry(std::string_view name) const;
  static std::shared_ptr<IMountableFX> GetMountableFX(const FXContainerEntry& entry);
  // Takes the copy playing under the name out of the list (so that its stop may re-enter the container).
  std::unique_ptr<PlayingFX> TakePlaying(std::string_view name);
  void StartCopy(const FXContainerEntry& entry, std::string_view name, engine::Node& parent,
                 std::span<const engine::Ref<engine::Node>> mountPoints);

  std::vector<FXContainerEntry> _containerEntries;
  std::vector<std::pair<std::string, std::unique_ptr<PlayingFX>>> _playingFxs;
};

}  // namespace toolkit
