/*
 * Multithreading support with an empty start: it registers no control type.
 */
#include "platform/multithreading/MultithreadingLibrary.h"

namespace platform::multithreading {

void MultithreadingLibrary::Start(platform::ControlTypeRegistry&) {}

} // namespace platform::multithreading
