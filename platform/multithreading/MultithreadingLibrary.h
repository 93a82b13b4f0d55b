#pragma once
// The multithreading library: started and ended with the others; the program
// calls none of it, and it provides no control type.
#include "platform/runtime/SupportLibrary.h"

namespace platform::multithreading {

class MultithreadingLibrary final : public SupportLibrary {};

} // namespace platform::multithreading
