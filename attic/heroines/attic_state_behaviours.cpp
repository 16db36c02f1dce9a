/*
 * Ties the heroine's animator to her points of interest: entering a point's state machine starts
 * its actions and effects, leaving it ends them and picks the next point. The current point is
 * read from the CharacterAtticAI found from the animator's node upwards, and without one the
 * callbacks do nothing. Registration supplies the factories that build both behaviours by name,
 * one of them from JSON fields.
 */
#include "attic/heroines/attic_state_behaviours.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "attic/heroines/attic_character_adjustment.h"
#include "attic/heroines/character_attic_agent.h"
#include "attic/heroines/character_attic_ai.h"
#include "engine/animation/animator.h"
#include "engine/log.h"
#include "engine/node.h"
#include "toolkit/animation/fx_container.h"

namespace attic {
namespace {

CharacterAtticAI* AtticAiOf(engine::Animator& animator) {
  // The attachment test comes before GetNode, so a detached or dead animator yields null and the
  // callbacks return early.
  if (!animator.IsAttached() || !animator.IsAlive()) return nullptr;
  return animator.GetNode().GetComponentInParent<CharacterAtticAI>(true);
}

AtticCharacterAdjustment* AdjustmentOf(const PointOfInterest* point) {
  return point ? point->GetNode().GetComponent<AtticCharacterAdjustment>() : nullptr;
}

}  // namespace

void AtticStateMachineHelper::OnStateMachineEnter(engine::Animator& animator, int) {
  CharacterAtticAI* ai = AtticAiOf(animator);
  if (!ai) return;
  if (PointOfInterest* point = ai->CurrentPoi()) point->Enter();
  if (auto* effects = animator.GetNode().GetComponentInChildren<toolkit::FXContainer>(true))
    for (const AttachmentDefinition& attachment : _attachments)
      effects->AddAttachment(attachment.AttachmentName, attachment.MountName);
}

void AtticStateMachineHelper::OnStateMachineExit(engine::Animator& animator, int) {
  CharacterAtticAI* ai = AtticAiOf(animator);
  if (!ai) return;
  PointOfInterest* point = ai->CurrentPoi();
  if (point) point->Leave();
  auto* agent = animator.GetNode().GetComponent<CharacterAtticAgent>();
  if (AtticCharacterAdjustment* adjustment = AdjustmentOf(point); agent && adjustment) adjustment->AdjustOnExit(*agent);
  if (auto* effects = animator.GetNode().GetComponentInChildren<toolkit::FXContainer>(true))
    for (const AttachmentDefinition& attachment : _attachments) effects->Stop(attachment.AttachmentName);
  // Last, because it may replace the current point and sets her walking; the leave actions and the
  // exit turn above belong to the point she is leaving.
  ai->NextPoi();
}

void AtticPoiOnEnterAdjustment::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  CharacterAtticAI* ai = AtticAiOf(animator);
  // Checks attachment itself because the null from AtticAiOf is tested on the next line, after
  // this lookup.
  auto* agent = animator.IsAttached() ? animator.GetNode().GetComponent<CharacterAtticAgent>() : nullptr;
  if (!ai || !agent) return;
  if (AtticCharacterAdjustment* adjustment = AdjustmentOf(ai->CurrentPoi())) adjustment->AdjustOnEnter(*agent);
}

void RegisterAtticStateBehaviours() {
  engine::AnimatorStateBehaviourTypes::Register(
      "AtticStateMachineHelper", [](const nlohmann::json& fields) -> std::unique_ptr<engine::AnimatorStateBehaviour> {
        auto helper = std::make_unique<AtticStateMachineHelper>();
        // A missing or non-array field leaves the list empty, and the helper still runs the
        // point's actions.
        if (auto it = fields.find("_attachments"); it != fields.end() && it->is_array())
          for (const nlohmann::json& a : *it) {
            if (!a.is_object()) continue;
            auto text = [&a](const char* key) {
              auto member = a.find(key);
              // A missing or non-string member becomes an empty string and the entry is still
              // added; the type test also keeps get from throwing.
              return member != a.end() && member->is_string() ? member->get<std::string>() : std::string();
            };
            helper->_attachments.push_back({text("AttachmentName"), text("MountName")});
          }
        return helper;
      });
  engine::AnimatorStateBehaviourTypes::Register(
      "AtticPoiOnEnterAdjustment", [](const nlohmann::json&) -> std::unique_ptr<engine::AnimatorStateBehaviour> {
        return std::make_unique<AtticPoiOnEnterAdjustment>();
      });
}

}  // namespace attic
