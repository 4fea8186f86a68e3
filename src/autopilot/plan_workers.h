// A few threads that share the autopilot's look-ahead: each plan is a copy
// of the game run on by itself, so the plans of one frame can be played side
// by side. The choice stays the same (the scores are compared in the plans'
// order afterwards); only the wait for it is shorter.
#pragma once

#include <functional>

namespace sf {

// Calls job(0) to job(count - 1), each once, on this thread and the
// workers, and returns when all are done. The workers start on first use:
// up to three besides this thread, fewer on a machine with fewer
// processors, none with SCROLLFIRE_AUTOPILOT_THREADS=1 in the environment.
void run_plans(int count, const std::function<void(int)>& job);

}  // namespace sf
