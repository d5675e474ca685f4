// Connects a window's handler to a signal whatever arguments the signal has:
// connect(b, &QPushButton::clicked, this, handler([this] { showOnAirNow(); })).
// An exception the handler throws goes to the application's error report.
#pragma once

#include <utility>

#include "errorreport.h"

namespace ondalis {

template <typename F>
auto handler(F f) {
    return guarded([f = std::move(f)](auto &&...) { f(); });
}

}  // namespace ondalis
