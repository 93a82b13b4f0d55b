#include "setup/Handlers.h"

namespace setup {

void OnInstallButtonClicked() {}

} // namespace setup
