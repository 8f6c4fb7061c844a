/*
 * Gives the advert enums their printable names.
 */
#include "engine/services/AdTypes.h"

namespace eng {

const char* adUnitKindName(AdUnitKind kind) {
  return kind == AdUnitKind::Interstitial ? "interstitial" : "rewarded video";
}

const char* showResultName(ShowResult result) {
  switch (result) {
    case ShowResult::Failed: return "Failed";
    case ShowResult::Skipped: return "Skipped";
    case ShowResult::Finished: return "Finished";
  }
  // Reached only by a value outside the enum, which then reads as a failure.
  return "Failed";
}

}  // namespace eng
