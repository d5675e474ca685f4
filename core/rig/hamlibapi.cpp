#include "rig/hamlibapi.h"

#include <dlfcn.h>

#include <clocale>
#include <cstring>
#include <mutex>

#ifndef ONDALIS_HAMLIB_SONAME
#define ONDALIS_HAMLIB_SONAME "libhamlib.so.4"
#endif

namespace ondalis {

namespace {

std::recursive_mutex &hamlibMutex() {
    static std::recursive_mutex m;
    return m;
}

struct Loaded {
    HamlibApi api;
    bool ok = false;
    std::string error;
};

// Looks one function up; the first one missing is the one reported.
template <typename F>
void take(void *library, const char *name, F &function, std::string &error) {
    function = reinterpret_cast<F>(::dlsym(library, name));
    if (function == nullptr && error.empty())
        error = std::string(ONDALIS_HAMLIB_SONAME) + " has no " + name;
}

Loaded load() {
    Loaded l;
    // Kept loaded for the rest of the process: sessions may live until its end.
    void *library = ::dlopen(ONDALIS_HAMLIB_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char *why = ::dlerror();
        l.error = why ? why : ONDALIS_HAMLIB_SONAME " cannot be loaded";
        return l;
    }
    HamlibApi &a = l.api;
    std::string &e = l.error;
    take(library, "rig_set_debug", a.setDebug, e);
    take(library, "rig_load_all_backends", a.loadAllBackends, e);
    take(library, "rig_list_foreach", a.listForeach, e);
    take(library, "rig_init", a.init, e);
    take(library, "rig_token_lookup", a.tokenLookup, e);
    take(library, "rig_set_conf", a.setConf, e);
    take(library, "rig_get_conf", a.getConf, e);
    take(library, "rig_open", a.open, e);
    take(library, "rig_close", a.close, e);
    take(library, "rig_cleanup", a.cleanup, e);
    take(library, "rig_get_freq", a.getFreq, e);
    take(library, "rig_set_freq", a.setFreq, e);
    take(library, "rig_set_cache_timeout_ms", a.setCacheTimeoutMs, e);
    l.ok = e.empty();
    if (!l.ok) return l;
    // Hamlib writes its debug trace to standard error unless told otherwise,
    // and lists its models only after every backend is loaded.
    a.setDebug(RIG_DEBUG_NONE);
    a.loadAllBackends();
    return l;
}

}  // namespace

void useCNumericLocale() {
    const char *name = std::setlocale(LC_NUMERIC, nullptr);
    if (name == nullptr || std::strcmp(name, "C") != 0) std::setlocale(LC_NUMERIC, "C");
}

HamlibCall::HamlibCall() : lock_(hamlibMutex()) {
    useCNumericLocale();
}

const HamlibApi *hamlibApi(std::string *loadError) {
    static std::once_flag once;
    static Loaded loaded;
    std::call_once(once, [] {
        const HamlibCall call;  // loading registers every backend
        loaded = load();
    });
    if (!loaded.ok) {
        if (loadError) *loadError = "Hamlib could not be loaded: " + loaded.error;
        return nullptr;
    }
    return &loaded.api;
}

}  // namespace ondalis
