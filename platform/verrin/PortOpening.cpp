/*
 * Builds the Threads failure result, taking its error code from the system's last error.
 */
#include "PortOpening.h"

#include <windows.h>

// Call straight after the failed thread or window creation, before another system call replaces
// the last error.
PortOpening PortOpening::threadsFailed() { return failedAt(Step::Threads, static_cast<int>(GetLastError())); }
