#pragma once
// The special-functions library's pause.

namespace platform {

// Keeps dispatching pending messages, as ProcessEvents does, until the system's tick
// count has advanced by more than `milliseconds`. It never sleeps: handlers of the
// program's windows run inside the pause.
void DelayWithEvents(int milliseconds);

} // namespace platform
