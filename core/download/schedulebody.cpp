#include "download/schedulebody.h"

#include "station/schedulefile.h"

namespace ondalis {

std::string downloadedScheduleProblem(const std::string &file) {
    const ScheduleFileCheck check = checkScheduleFile(file);
    if (check.isSchedule) return {};
    return "Not a schedule file: " + check.reason;
}

}  // namespace ondalis
