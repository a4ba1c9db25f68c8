#pragma once
#include <string>
#include <vector>

namespace services {

// Starts argv[0] (looked up on PATH) with exactly these arguments, without a shell, and does not
// wait for it: the child runs in its own process group, with no input, and is reaped in the
// background when it ends. False when it could not be started.
bool LaunchDetached(const std::vector<std::string>& argv);

}  // namespace services
