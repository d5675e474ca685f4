// Hamlib's functions, taken from the shared library when the receiver link
// first needs them. Loading Hamlib costs a few milliseconds of relocations
// (every backend's tables), which every command of the command-line program
// would otherwise pay at start, also those that never talk to a radio.
#pragma once

#include <hamlib/rig.h>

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

}  // namespace ondalis
