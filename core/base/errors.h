// The errors the core raises: an input/output error with its errno, an integer
// overflow, a value out of range.
#pragma once

#include <stdexcept>
#include <string>

namespace ondalis {

// An input/output error carrying the operating system's error number.
struct IoError : std::runtime_error {
    int code;
    IoError(int errcode, const std::string &what) : std::runtime_error(what), code(errcode) {}
};

// A 32-bit integer left its range (parseIntStrict, power10 of the smallest integer).
struct IntOverflowError : std::overflow_error {
    using std::overflow_error::overflow_error;
};

// A value outside what the system can report (utcBias).
struct RangeError : std::range_error {
    using std::range_error::range_error;
};

}  // namespace ondalis
