/*
 * Moves light probe coefficients between the 27 named floats that scenes store and the engine's
 * flat array, and binds the stored fields of a lighting set. The member pointer table, the name
 * table and the engine's values share one order, so a change to one must be made to the others.
 */
#include "world/lightmap_config.h"

#include "engine/field_binder.h"

namespace world {

// Entry 13 is channel 1, coefficient 4 (1 x 9 + 4), hence d14.
const std::array<float SH2::*, 27> SH2::kFields{
    &SH2::d00, &SH2::d01, &SH2::d02, &SH2::d03, &SH2::d04, &SH2::d05, &SH2::d06, &SH2::d07, &SH2::d08,
    &SH2::d10, &SH2::d11, &SH2::d12, &SH2::d13, &SH2::d14, &SH2::d15, &SH2::d16, &SH2::d17, &SH2::d18,
    &SH2::d20, &SH2::d21, &SH2::d22, &SH2::d23, &SH2::d24, &SH2::d25, &SH2::d26, &SH2::d27, &SH2::d28};

engine::SphericalHarmonicsL2 SH2::ToSphericalHarmonicsL2() const {
  engine::SphericalHarmonicsL2 value;
  for (std::size_t i = 0; i < kFields.size(); ++i) value.values[i] = this->*kFields[i];
  return value;
}

void SH2::FromSphericalHarmonicsL2(const engine::SphericalHarmonicsL2& value) {
  for (std::size_t i = 0; i < kFields.size(); ++i) this->*kFields[i] = value.values[i];
}

void SH2::DeclareFields(engine::FieldSink& f) {
  // Must keep the order of kFields; a swapped pair would bind one coefficient's value under
  // another's name.
  static constexpr const char* kNames[27] = {"d00", "d01", "d02", "d03", "d04", "d05", "d06", "d07", "d08",
                                             "d10", "d11", "d12", "d13", "d14", "d15", "d16", "d17", "d18",
                                             "d20", "d21", "d22", "d23", "d24", "d25", "d26", "d27", "d28"};
  for (std::size_t i = 0; i < kFields.size(); ++i) f(kNames[i], this->*kFields[i]);
}

// The memberwise copy already covers each field, so a field added to the struct needs no line
// here.
LightmapConfig LightmapConfig::Duplicate() const {
  LightmapConfig copy = *this;
  copy.name = name + "_copy";
  for (SH2& probe : copy.probesCoeff) probe = probe.Duplicate();
  return copy;
}

void LightmapConfig::DeclareFields(engine::FieldSink& f) {
  f("name", name);
  f("skybox", skybox);
  f("farLightmaps", farLightmaps);
  f("nearLightmaps", nearLightmaps);
  f("AmbientColor", AmbientColor);
  f("Fog", Fog);
  f("lightsToPowerOn", lightsToPowerOn);
  f("lightsToPowerOff", lightsToPowerOff);
  f("probesCoeff", probesCoeff);
  f("reflectionProbes", reflectionProbes);
  f("reflectionProbesBakedTextures", reflectionProbesBakedTextures);
}

}  // namespace world
