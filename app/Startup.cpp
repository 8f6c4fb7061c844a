#include "app/Startup.h"

#include <memory>

#include "engine/store/SqliteStore.h"
#include "engine/store/Store.h"

namespace app {

void installStore(const AppOptions& opts) {
  eng::Store::install(std::make_shared<eng::SqliteStore>(userDataDir(opts) + "/settings.db"));
}

}  // namespace app
