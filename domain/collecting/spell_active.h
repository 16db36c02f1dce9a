/*
 * Describes the saved trace of a spell cast by its spell, its start time and the effect it applied
 * last.
 */
#pragma once

#include "core/date_time.h"
#include "core/enum_info.h"
#include "domain/app/record_info.h"

namespace collecting {

#define GLIMMER_SPELL_TYPE(X) X(NatureChange, 0) X(FamiliarShow, 1) X(TimeChange, 2) X(Teleport, 3)
GLIMMER_ENUM(SpellType, GLIMMER_SPELL_TYPE)

#define GLIMMER_SPELL_EFFECT(X)                                                                    \
  X(Empty, 0) X(Teleport, 1) X(LightDayTime, 2) X(DarkDayTime, 3) X(ClearWeather, 4) X(RainyWeather, 5) \
  X(SeekerEffectOn, 6)
GLIMMER_ENUM(SpellEffect, GLIMMER_SPELL_EFFECT)

// A spell cast, kept in the game state's SpellsList (one per spell type ever cast).
struct SpellActive {
  // The type keeps its namespace because the member of the same name hides it inside the struct.
  collecting::SpellType SpellType{};
  core::DateTime SpellStart;
  // Starts as Empty, the zero value, until a cast records its effect.
  collecting::SpellEffect LastAppliedEffect{};

  GLIMMER_RECORD(SpellActive, "Zerv.Tavik.Data.State.SpellActive", DataContract, GLIMMER_FIELD(SpellType),
                 GLIMMER_FIELD(SpellStart), GLIMMER_FIELD(LastAppliedEffect))
};

}  // namespace collecting
