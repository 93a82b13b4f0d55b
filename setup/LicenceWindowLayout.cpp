#include "setup/Handlers.h"

namespace setup {

void OnLicenceWindowResized() {}

} // namespace setup
