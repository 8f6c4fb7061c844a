#pragma once
// Web addresses as the web system reads them (curl's own URL parser): telling an absolute
// address from a reference relative to another, and resolving one against its base. Which
// addresses may be fetched is WebUrlPolicy's business, decided on the resolved address.
#include <optional>
#include <string>

namespace eng {

class WebAddress {
 public:
  // The scheme, in lower case, of an absolute address; nullopt for a relative reference or
  // for text that is no address.
  static std::optional<std::string> schemeOf(const std::string& address);
  // The host name of an absolute address; nullopt when it has none.
  static std::optional<std::string> hostOf(const std::string& address);
  // `reference` (absolute, or relative as in a web page) against `base`; nullopt when either
  // is not a valid address.
  static std::optional<std::string> resolve(const std::string& base, const std::string& reference);
};

}  // namespace eng
