/*
 * Starts the core support library by registering the picture box control type with the registry.
 */
#include "platform/runtime/CoreLibrary.h"

#include "platform/picturebox/PictureBox.h"

namespace platform {

void CoreLibrary::Start(ControlTypeRegistry& registry) { picturebox::RegisterPictureBox(registry); }

} // namespace platform
