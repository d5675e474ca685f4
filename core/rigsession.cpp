#include "rigsession.h"

#include <hamlib/rig.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>

namespace {

// Hamlib writes its debug trace to standard error unless told otherwise, and
// lists its models only after every backend is loaded; both once per process.
void initHamlib() {
    static std::once_flag once;
    std::call_once(once, [] {
        rig_set_debug(RIG_DEBUG_NONE);
        rig_load_all_backends();
    });
}

// Callback for listForeach: data is the vector that models() passes in. Null names become empty
// texts, because a std::string cannot be built from a null pointer.
int collectModel(const rig_caps *caps, rig_ptr_t data) {
    auto *list = static_cast<std::vector<RigModelInfo> *>(data);
    list->push_back({static_cast<int>(caps->rig_model), caps->mfg_name ? caps->mfg_name : "",
                     caps->model_name ? caps->model_name : ""});
    return 1;  // go on
}

// Sets a configuration value by its Hamlib name; RIG_OK or the error.
int setConf(RIG *r, const char *name, const std::string &value) {
    const token_t token = rig_token_lookup(r, name);
    if (token == RIG_CONF_END) return -RIG_EINVAL;
    return rig_set_conf(r, token, value.c_str());
}

std::string confValue(RIG *r, const char *name) {
    char buf[HAMLIB_FILPATHLEN] = {};
    const token_t token = rig_token_lookup(r, name);
    if (token == RIG_CONF_END || rig_get_conf(r, token, buf) != RIG_OK) return {};
    return buf;
}

// Why a device path cannot be opened, as the system says (0 when it opens).
int deviceErrno(const std::string &path) {
    // Only absolute paths are examined, so a "host:port" text gives 0 and Hamlib's own code
    // explains the failure.
    if (path.empty() || path.front() != '/') return 0;
    if (::access(path.c_str(), R_OK | W_OK) != 0) return errno;
    struct stat st;
    // A directory can pass the access test above, so it needs a check of its own.
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return EISDIR;
    return 0;
}

}  // namespace

RigSession::~RigSession() {
    close();
}

std::vector<RigModelInfo> RigSession::models() {
    initHamlib();
    std::vector<RigModelInfo> list;
    rig_list_foreach(collectModel, &list);
    std::sort(list.begin(), list.end(), [](const RigModelInfo &a, const RigModelInfo &b) {
        if (a.manufacturer != b.manufacturer) return a.manufacturer < b.manufacturer;
        if (a.name != b.name) return a.name < b.name;
        return a.model < b.model;
    });
    return list;
}

RigReply RigSession::open(const RigPort &port) {
    close();
    initHamlib();
    place_ = RigPlace{port.model, {}, port.port, false};
    RIG *r = rig_init(static_cast<rig_model_t>(port.model));
    if (r == nullptr) return {-RIG_EINVAL, 0, rigUnknownModelText(port.model)};
    place_.rigName = std::string(r->caps->mfg_name) + " " + r->caps->model_name;
    place_.network =
        r->caps->port_type == RIG_PORT_NETWORK || r->caps->port_type == RIG_PORT_UDP_NETWORK;

    int code = RIG_OK;
    if (!port.port.empty()) code = setConf(r, "rig_pathname", port.port);
    if (code == RIG_OK && port.speed > 0)
        code = setConf(r, "serial_speed", std::to_string(port.speed));
    place_.port = confValue(r, "rig_pathname");
    if (place_.port.empty()) place_.port = port.port;
    if (code != RIG_OK) {
        rig_cleanup(r);
        return {code, 0, rigPortSettingText(place_, code)};
    }

    code = rig_open(r);
    if (code != RIG_OK) {
        rig_cleanup(r);
        const int why = place_.network ? 0 : deviceErrno(place_.port);
        return {code, 0, rigOpenFailureText(place_, code, why)};
    }
    // The link polls to see the dial move: every read must reach the radio.
    rig_set_cache_timeout_ms(r, HAMLIB_CACHE_ALL, 0);
    rig_ = r;
    port_ = port;
    return {};
}

void RigSession::close() {
    if (rig_ == nullptr) return;
    rig_close(rig_);
    rig_cleanup(rig_);
    rig_ = nullptr;
}

RigReply RigSession::readFrequency() {
    if (rig_ == nullptr) return {-RIG_EIO, 0, rigReadFailureText(place_, -RIG_EIO)};
    freq_t hz = 0;
    const int code = rig_get_freq(rig_, RIG_VFO_CURR, &hz);
    if (code != RIG_OK) return {code, 0, rigReadFailureText(place_, code)};
    return {RIG_OK, hz, {}};
}

RigReply RigSession::setFrequency(double hz) {
    if (rig_ == nullptr) return {-RIG_EIO, 0, rigSetFailureText(place_, hz, -RIG_EIO)};
    const int code = rig_set_freq(rig_, RIG_VFO_CURR, hz);
    if (code != RIG_OK) return {code, 0, rigSetFailureText(place_, hz, code)};
    return {};
}
