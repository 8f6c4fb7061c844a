#pragma once
// --autoplay-campaign K: the campaign played from the start scene like a player, headless.
#include "app/AppOptions.h"

namespace app {
// Prints each level's result line and then the campaign line; 0 once K levels are completed,
// 1 when a level keeps failing or the run does not finish in its virtual time.
int runCampaignHeadless(const AppOptions& opts);
}
