// A downloaded body is kept only when it is a schedule file: an empty answer or
// an HTML page at the schedule address must never take the place of the last
// good download.
#pragma once

#include <string>

namespace ondalis {

// Why the file a download wrote is not to be kept ("Not a schedule file: its
// first line is not a schedule header"), or empty when it is a schedule file.
std::string downloadedScheduleProblem(const std::string &file);

}  // namespace ondalis
