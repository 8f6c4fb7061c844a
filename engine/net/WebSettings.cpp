/*
 * Picks the body cap: 4 MiB for pictures, 256 KiB otherwise.
 */
#include "engine/net/WebSettings.h"

namespace eng {

std::size_t webBodyCap(WebBody body) { return body == WebBody::Image ? kImageBodyCap : kTextBodyCap; }

}  // namespace eng
