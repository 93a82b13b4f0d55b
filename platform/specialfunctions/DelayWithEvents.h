#pragma once
// The special-functions library's pause.

namespace platform {

// Pauses for `milliseconds`, measured on the performance counter, and meanwhile
// dispatches the messages that arrive, as ProcessEvents does: handlers of the
// program's windows run inside the pause. Between messages the thread sleeps; in
// the pause's last millisecond or so it only sleeps, and for its last fraction
// watches the counter; what arrives then waits for the next dispatch. A pending quit message ends the dispatching and stays
// queued; the pause still lasts its time.
void DelayWithEvents(int milliseconds);

} // namespace platform
