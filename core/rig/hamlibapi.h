// Hamlib's functions, taken from the shared library when the receiver link
// first needs them. Loading Hamlib costs a few milliseconds of relocations
// (every backend's tables), which every command of the command-line program
// would otherwise pay at start, also those that never talk to a radio.
#pragma once

#include <hamlib/rig.h>

#include <mutex>
#include <string>

namespace ondalis {

struct HamlibApi {
    decltype(&rig_set_debug) setDebug = nullptr;
    decltype(&rig_load_all_backends) loadAllBackends = nullptr;
    decltype(&rig_list_foreach) listForeach = nullptr;
    decltype(&rig_init) init = nullptr;
    decltype(&rig_token_lookup) tokenLookup = nullptr;
    decltype(&rig_set_conf) setConf = nullptr;
    decltype(&rig_get_conf) getConf = nullptr;
    decltype(&rig_open) open = nullptr;
    decltype(&rig_close) close = nullptr;
    decltype(&rig_cleanup) cleanup = nullptr;
    decltype(&rig_get_freq) getFreq = nullptr;
    decltype(&rig_set_freq) setFreq = nullptr;
    decltype(&rig_set_cache_timeout_ms) setCacheTimeoutMs = nullptr;
};

// The functions of the installed Hamlib, loaded once per process with their
// debug trace off and every backend registered; nullptr when the library or
// one of its functions cannot be loaded, and then why in loadError.
const HamlibApi *hamlibApi(std::string *loadError = nullptr);

// Hamlib changes the process's numeric locale inside rig_open (and inside some
// backends' reads): it keeps the name that setlocale returns, sets "C", and sets
// the kept name back. Under a numeric locale other than C that name is freed by
// the second call and read by the third, and any other thread that sets a
// locale meanwhile races with it. The name of the C locale is never freed.
//
// Sets the process's LC_NUMERIC to "C". The programs call it once, before they
// start threads (the desktop program right after its QApplication, which sets
// the user's locale); the receiver link calls it before its worker starts. The
// user's decimal mark is read apart from it (initDecimalMark).
void useCNumericLocale();

// Held around every Hamlib call (it may be taken again inside): one call at a
// time in the process, each under the C numeric locale (set again here should
// anything have changed it).
class HamlibCall {
  public:
    HamlibCall();

  private:
    std::lock_guard<std::recursive_mutex> lock_;
};

}  // namespace ondalis
