/*
 * Runs one photo from opening the window to showing the card. Show checks that the group in
 * CollectName and the camera stats exist, then starts the sweep; the camera click turns the
 * thumb's zone into a star level and raises FamiliarPhotoComplete. The card waits for
 * CharacterControl's success event, while the failure event or a close click hides the window.
 * Initialize has to run first, since it builds the window and wires these events, and groupItem,
 * set when the sweep starts, carries the group over to the card.
 */
#include "collecting/photo/photo_mediator.h"

#include "collecting/atlas_sprite.h"
#include "collecting/cards/card_picture.h"
#include "core/random_utils.h"
#include "engine/event_wiring.h"
#include "engine/log.h"
#include "toolkit/audio/sound_extensions.h"
#include "ui/window_view.h"

namespace collecting {

namespace {
// Copies time, value and both tangents of each key in stored order; an empty list gives a curve
// without keys, for which the view takes a duration of 0.
engine::AnimationCurve CurveOf(const std::vector<app::Keyframe>& keys) {
  std::vector<engine::Keyframe> curve;
  for (const app::Keyframe& key : keys) curve.emplace_back(key.time, key.value, key.inTangent, key.outTangent);
  return engine::AnimationCurve(std::move(curve));
}
}  // namespace

void PhotoMediator::DeclareDependencies(core::di::DependencySink& d) {
  d("PrefabsProvider", PrefabsProvider);
  d("ToolsDb", ToolsDb);
  d("CharacterControl", CharacterControl);
  d("CollectableGroupsDB", CollectableGroupsDB);
  d("ItemDB", ItemDB);
  d("AtlasList", AtlasList);
  d("Camera", Camera);
  d("SubseasonsManager", SubseasonsManager);
  d("SeasonConsumablesModel", SeasonConsumablesModel);
  d("ChargeToolsModel", ChargeToolsModel);
  core::di::Injectable::DeclareDependencies(d);
}

void PhotoMediator::Initialize(engine::Transform& uiRoot) {
  // A window that already exists is kept, so a repeated call neither builds a second one nor
  // subscribes the icon update twice.
  if (_instancedView) return;
  app::PrefabsProvider* provider = PrefabsProvider.Get();
  _instancedView = ui::BuildWindowView<PhotoSliderBarViewNew>(provider ? &provider->PhotoSlider : nullptr, &uiRoot,
                                                              ui::GuiPanelID::PhotoSliderbar, "PhotoMediator",
                                                              "PhotoSlider")
                       .view;
  // Wired after the window is built: Listen skips a missing view and still sets listening_, so
  // wiring earlier would lose the button events.
  Listen(true);
  // Fills the view's type-to-icon map, without which the UpdateConsumableIcons call below would
  // find no icon to set.
  if (PhotoSliderBarViewNew* view = _instancedView.Get()) view->InitConsumables();
  if (SeasonConsumablesModel)
    SeasonConsumablesModel->ConsumableChanged().Subscribe(
        engine::MakeDelegate(this, &PhotoMediator::UpdateConsumableIcons));
  UpdateConsumableIcons();
}

void PhotoMediator::Listen(bool subscribe) {
  if (listening_ == subscribe) return;
  listening_ = subscribe;
  const engine::EventWiring wire(subscribe);
  using M = PhotoMediator;
  if (CharacterControl) {
    wire(CharacterControl->CollectedCardSucccess, engine::MakeDelegate(this, &M::CollectComplete));
    wire(CharacterControl->CollectedCardFailed, engine::MakeDelegate(this, &M::Hide));
  }
  if (PhotoSliderBarViewNew* view = _instancedView.Get()) {
    // One close click reaches two handlers: PhotoCancel raises FamiliarPhotoCanceled, and Hide,
    // wired below, raises PhotoPanelClosed.
    wire(view->OnCloseButtonClick, engine::MakeDelegate(this, &M::PhotoCancel));
    wire(view->OnCameraClick, engine::MakeDelegate(this, &M::CollectNewFamiliar));
    wire(view->OnCloseButtonClick, engine::MakeDelegate(this, &M::Hide));
  }
  if (ChargeToolsModel) wire(ChargeToolsModel->ChargeUpdated, engine::MakeDelegate(this, &M::OnChargeUpdate));
  if (!subscribe && SeasonConsumablesModel)
    SeasonConsumablesModel->ConsumableChanged().Unsubscribe(engine::MakeDelegate(this, &M::UpdateConsumableIcons));
}

// Looks the stats up by the camera's current level on every call, so a level change counts from
// the next photo on. Null when the database, the model or the entry for that level is missing,
// which callers have to check.
const app::CameraStats* PhotoMediator::CurrentCameraStats() const {
  if (!ToolsDb || !ChargeToolsModel) return nullptr;
  return ToolsDb->FindCameraStats(ChargeToolsModel->GetLevel(ToolType::CameraCharge));
}

bool PhotoMediator::CanPhotograph(const std::string& groupName) const {
  const app::CollectibleGroup* group = CollectableGroupsDB ? CollectableGroupsDB->GetByID(groupName) : nullptr;
  if (!group) {
    engine::Log::Error("[PhotoMediator] No collectable group " + groupName);
    return false;
  }
  if (!CurrentCameraStats()) {
    engine::Log::Error("[PhotoMediator] No camera stats for camera level " +
                       std::to_string(ChargeToolsModel ? ChargeToolsModel->GetLevel(ToolType::CameraCharge) : -1));
    return false;
  }
  return true;
}

void PhotoMediator::Show() {
  PhotoSliderBarViewNew* view = _instancedView.Get();
  if (!view) {
    engine::Log::Error("[PhotoMediator] No photo window to show");
    return;
  }
  // Checked before the node is activated, so a refused photo leaves the window as it was.
  if (!CanPhotograph(CollectName)) return;
  view->GetNode().SetActive(true);
  InitPhotoCamera();
  engine::Log::Info("[PhotoMediator] Photo of " + CollectName);
  PhotoPanelOpened.Raise();
}

// Also the handler for CollectedCardFailed. PhotoPanelClosed is raised even without a window, so
// listeners hear of every call.
void PhotoMediator::Hide() {
  if (PhotoSliderBarViewNew* view = _instancedView.Get()) {
    if (CardNewUi* card = view->_card.Get()) card->DisableCard();
    view->GetNode().SetActive(false);
  }
  PhotoPanelClosed.Raise();
}

void PhotoMediator::InitPhotoCamera() {
  // Points into the group database and is not owned. CollectComplete reads the name and picture
  // from it later, so a change of CollectName in between does not alter the card.
  groupItem = CollectableGroupsDB ? CollectableGroupsDB->GetByID(CollectName) : nullptr;
  const app::CameraStats* stats = CurrentCameraStats();
  PhotoSliderBarViewNew* view = _instancedView.Get();
  if (!groupItem || !stats || !view) return;
  view->InitPhotoCamera(groupItem->MiniGamePhoto(), stats->RedAreaProgress, stats->YellowAreaProgress,
                        stats->GreenAreaProgress, CurveOf(stats->CurvePhotoProgress));
  // ChargeToolsModel needs no check of its own here: CurrentCameraStats returns null without it,
  // and the return above covers that.
  UpdateChargeFiller(static_cast<float>(ChargeToolsModel->GetCharge(ToolType::CameraCharge)));
}

// Reads the zone at the moment of the click; the thumb keeps moving until ShowCard ends the sweep.
void PhotoMediator::CollectNewFamiliar() {
  if (PhotoSliderBarViewNew* view = _instancedView.Get()) CollectFamiliar(view->CalculateRangeTap());
}

std::int32_t PhotoMediator::DrawStars(const std::vector<app::ColorStarsChance>& chances) {
  std::int32_t sum = 0;
  for (const auto& chance : chances) sum += chance.Chance;
  // Kept as tuned: the draw leaves out the top value of the total (Next(S - 1), not Next(S)).
  const std::int32_t r = sum - 1 > 0 ? core::RandomUtils::Next(sum - 1) : 0;
  // Starting at 1 matches the r + 1 in the test. With chances 50, 30 and 20 for one, two and three
  // stars, r runs from 0 to 98 and the totals are 51, 81 and 101: r = 50 gives one star, r = 51
  // gives two and r = 81 gives three.
  std::int32_t total = 1;
  for (const auto& chance : chances) {
    total += chance.Chance;
    if (total >= r + 1) return chance.StarsLevel;
  }
  return 1;
}

// Works in a fixed order: the zone picks the chance table, the bonuses reshape it, a level is
// drawn, the rare roll may replace it, and the lens sets a lower limit. The result leaves only
// through the event; nothing is shown here.
void PhotoMediator::CollectFamiliar(PhotoProgressResult photoResult) {
  const app::CameraStats* stats = CurrentCameraStats();
  if (!stats) {
    engine::Log::Error("[PhotoMediator] No camera stats for the camera's level; no photo");
    return;
  }
  const std::int32_t tripod =
      SeasonConsumablesModel ? SeasonConsumablesModel->GetConsumableIntChance(progress::SeasonConsumableType::Tripod)
                             : 0;
  const std::int32_t bonus =
      SubseasonsManager ? SubseasonsManager->GetAdditionalChance(CollectName, progress::ModType::Star) : 0;
  std::vector<app::ColorStarsChance> chances = stats->GetColorChances(photoResult);
  // Tripod and subseason bonus add up for the table, while the rare roll below gets the subseason
  // bonus alone.
  if (tripod + bonus >= 1) chances = GetNewColorChance(chances, tripod + bonus);
  std::int32_t stars = DrawStars(chances);
  if (RareChance(bonus)) stars = 4;
  // The lens comes last and can only raise the level: with a lens value of 3, a drawn 2 becomes 3
  // and a rare 4 stays 4.
  if (SeasonConsumablesModel)
    if (auto lens = SeasonConsumablesModel->GetConsumableParameter(progress::SeasonConsumableType::Lens))
      stars = std::max(*lens, stars);
  FamiliarPhotoComplete.Raise(CollectName, stars);
}

std::vector<app::ColorStarsChance> PhotoMediator::GetNewColorChance(
    const std::vector<app::ColorStarsChance>& colorChance, std::int32_t additionalChance) {
  std::vector<std::int32_t> weights;
  // Parallel to weights, index by index, and zero except at the first three-star entry. Later
  // entries of the same level get no extra.
  std::vector<std::int32_t> extra(colorChance.size(), 0);
  bool found = false;
  for (std::size_t i = 0; i < colorChance.size(); ++i) {
    weights.push_back(colorChance[i].Chance);
    if (!found && colorChance[i].StarsLevel == 3) {
      extra[i] = additionalChance;
      found = true;
    }
  }
  // Without a three-star entry or the manager, the table goes back unchanged and is not
  // re-weighted.
  if (!found || !SubseasonsManager) return colorChance;
  SubseasonsManager->RecalcWeights(weights, extra);
  std::vector<app::ColorStarsChance> result(colorChance.size());
  for (std::size_t i = 0; i < colorChance.size(); ++i) {
    result[i].StarsLevel = colorChance[i].StarsLevel;
    // The new chances are read back from weights, which RecalcWeights was given to work on; an
    // index beyond its end counts as 0.
    result[i].Chance = i < weights.size() ? weights[i] : 0;
  }
  return result;
}

// A roll of its own, independent of the star draw. A missing ToolsDb counts as a base chance of 0.
bool PhotoMediator::RareChance(std::int32_t additionalChance) const {
  const std::int32_t q = core::RandomUtils::Next(100);
  return q <= additionalChance + (ToolsDb ? ToolsDb->PhotoCameraRareChance : 0);
}

void PhotoMediator::CollectComplete(CollectableType type, const std::string&, std::int32_t stars) {
  // The success event carries a collectable type, and cards of other types do not belong in this
  // window.
  if (type != CollectableType::Familiar) return;
  if (!groupItem) {
    engine::Log::Error("[PhotoMediator] No group for the card of " + CollectName);
    return;
  }
  // Without a camera only the sounds are left out; the card still shows.
  if (engine::Camera* camera = Camera.Get()) {
    toolkit::SoundExtensions::Play(toolkit::Sound::Photo, camera->GetTransform());
    toolkit::SoundExtensions::Play(toolkit::Sound::CollectFamiliar, camera->GetTransform());
  }
  // Stays empty for a group that is not of the Familiars type, and the card is then shown with an
  // empty picture name.
  std::string picture;
  if (groupItem->GroupType == app::CollectibleGroupType::Familiars)
    picture = CardPicture<app::FamiliarComponent>("PhotoMediator", *groupItem, ItemDB.get(), stars);
  if (PhotoSliderBarViewNew* view = _instancedView.Get())
    view->ShowCard(AtlasList.get(), groupItem->LocalizationNameKey, picture, CollectableType::Familiar, stars);
}

void PhotoMediator::UpdateChargeFiller(float charge) {
  PhotoSliderBarViewNew* view = _instancedView.Get();
  if (!view || !ChargeToolsModel) return;
  const std::int32_t max = ChargeToolsModel->GetMaxCharge(ToolType::CameraCharge);
  // The filler takes a fraction: charge 30 of 120 gives 0.25. A maximum of 0 or less gives 0
  // instead of a division by zero.
  view->UpdateChargeFiller(max > 0 ? charge / static_cast<float>(max) : 0.f);
}

void PhotoMediator::OnChargeUpdate(ToolType toolType, float) {
  // The event's value is the charge of the variant that changed; the filler shows the tool in use.
  if (toolType != ToolType::CameraCharge || !ChargeToolsModel) return;
  UpdateChargeFiller(static_cast<float>(ChargeToolsModel->GetCharge(ToolType::CameraCharge)));
}

void PhotoMediator::UpdateConsumableIcons() {
  PhotoSliderBarViewNew* view = _instancedView.Get();
  if (!view || !SeasonConsumablesModel) return;
  for (progress::SeasonConsumableType type : core::EnumValues<progress::SeasonConsumableType>()) {
    const progress::SeasonConsumable* definition = SeasonConsumablesModel->GetSeasonConsumableByType(type);
    // A type without a definition keeps the icon it has.
    if (!definition) continue;
    const std::string& name =
        SeasonConsumablesModel->HasConsumable(type) ? definition->Active : definition->Disabled;
    view->SetConsumableIcon(type, AtlasSprite(AtlasList.get(), name));
  }
}

}  // namespace collecting
