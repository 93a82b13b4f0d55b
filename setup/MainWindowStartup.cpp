#include "setup/Handlers.h"

namespace setup {

void OnMainWindowCreated() {}

} // namespace setup
