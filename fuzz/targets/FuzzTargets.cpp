/*
 * Keeps one table that pairs each target's name with its entry function, and looks targets up in
 * it by name.
 */
#include "fuzz/targets/FuzzTargets.h"

namespace fuzz {

const std::vector<FuzzTarget>& fuzzTargets() {
  // Built on the first call and never changed after, so pointers into it stay good until static
  // destruction at exit.
  static const std::vector<FuzzTarget> targets = {
      {"scene", fuzzScene},       {"template", fuzzTemplate}, {"controller", fuzzController},
      {"clip", fuzzClip},         {"material", fuzzMaterial}, {"obj", fuzzObj},
      {"texture", fuzzTexture},   {"wav", fuzzWav},           {"ogg", fuzzOgg},
      {"replay", fuzzReplay},     {"cmdline", fuzzCmdline},   {"store", fuzzStore},
      {"config", fuzzConfig},     {"adimage", fuzzAdImage},
      {"pushrequest", fuzzPushRequest}, {"pushreminder", fuzzPushReminder}, {"pushanswer", fuzzPushAnswer},
      {"layers", fuzzLayers},
  };
  return targets;
}

const FuzzTarget* findFuzzTarget(std::string_view name) {
  // Compares whole names, case included; an empty or partial name matches no entry.
  for (const FuzzTarget& t : fuzzTargets())
    if (name == t.name) return &t;
  return nullptr;
}

}  // namespace fuzz
