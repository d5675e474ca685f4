#include "rig/rigsession.h"

#include "rig/hamlibapi.h"

#include <hamlib/rig.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace ondalis {

namespace {

int collectModel(const rig_caps *caps, rig_ptr_t data) {
    auto *list = static_cast<std::vector<RigModelInfo> *>(data);
    list->push_back({static_cast<int>(caps->rig_model), caps->mfg_name ? caps->mfg_name : "",
                     caps->model_name ? caps->model_name : ""});
    return 1;  // go on
}

// Sets a configuration value by its Hamlib name; RIG_OK or the error.
int setConf(const HamlibApi &h, RIG *r, const char *name, const std::string &value) {
    const token_t token = h.tokenLookup(r, name);
    if (token == RIG_CONF_END) return -RIG_EINVAL;
    return h.setConf(r, token, value.c_str());
}

std::string confValue(const HamlibApi &h, RIG *r, const char *name) {
    char buf[HAMLIB_FILPATHLEN] = {};
    const token_t token = h.tokenLookup(r, name);
    if (token == RIG_CONF_END || h.getConf(r, token, buf) != RIG_OK) return {};
    return buf;
}

// Why a device path cannot be opened, as the system says (0 when it opens).
int deviceErrno(const std::string &path) {
    if (path.empty() || path.front() != '/') return 0;
    if (::access(path.c_str(), R_OK | W_OK) != 0) return errno;
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return EISDIR;
    return 0;
}

}  // namespace

RigSession::~RigSession() {
    close();
}

std::vector<RigModelInfo> RigSession::models() {
    std::vector<RigModelInfo> list;
    const HamlibApi *h = hamlibApi();
    if (h == nullptr) return list;
    h->listForeach(collectModel, &list);
    std::sort(list.begin(), list.end(), [](const RigModelInfo &a, const RigModelInfo &b) {
        if (a.manufacturer != b.manufacturer) return a.manufacturer < b.manufacturer;
        if (a.name != b.name) return a.name < b.name;
        return a.model < b.model;
    });
    return list;
}

RigReply RigSession::open(const RigPort &port) {
    close();
    place_ = RigPlace{port.model, {}, port.port, false};
    std::string loadError;
    const HamlibApi *h = hamlibApi(&loadError);
    if (h == nullptr) return {-RIG_EINTERNAL, 0, loadError};
    RIG *r = h->init(static_cast<rig_model_t>(port.model));
    if (r == nullptr) return {-RIG_EINVAL, 0, rigUnknownModelText(port.model)};
    place_.rigName = std::string(r->caps->mfg_name) + " " + r->caps->model_name;
    place_.network =
        r->caps->port_type == RIG_PORT_NETWORK || r->caps->port_type == RIG_PORT_UDP_NETWORK;

    int code = RIG_OK;
    if (!port.port.empty()) code = setConf(*h, r, "rig_pathname", port.port);
    if (code == RIG_OK && port.speed > 0)
        code = setConf(*h, r, "serial_speed", std::to_string(port.speed));
    place_.port = confValue(*h, r, "rig_pathname");
    if (place_.port.empty()) place_.port = port.port;
    if (code != RIG_OK) {
        h->cleanup(r);
        return {code, 0, rigPortSettingText(place_, code)};
    }

    code = h->open(r);
    if (code != RIG_OK) {
        h->cleanup(r);
        const int why = place_.network ? 0 : deviceErrno(place_.port);
        return {code, 0, rigOpenFailureText(place_, code, why)};
    }
    // The link polls to see the dial move: every read must reach the radio.
    h->setCacheTimeoutMs(r, HAMLIB_CACHE_ALL, 0);
    rig_ = r;
    port_ = port;
    return {};
}

void RigSession::close() {
    if (rig_ == nullptr) return;
    // A session is open only when Hamlib was loaded.
    const HamlibApi &h = *hamlibApi();
    h.close(rig_);
    h.cleanup(rig_);
    rig_ = nullptr;
}

RigReply RigSession::readFrequency() {
    if (rig_ == nullptr) return {-RIG_EIO, 0, rigReadFailureText(place_, -RIG_EIO)};
    freq_t hz = 0;
    const int code = hamlibApi()->getFreq(rig_, RIG_VFO_CURR, &hz);
    if (code != RIG_OK) return {code, 0, rigReadFailureText(place_, code)};
    return {RIG_OK, hz, {}};
}

RigReply RigSession::setFrequency(double hz) {
    if (rig_ == nullptr) return {-RIG_EIO, 0, rigSetFailureText(place_, hz, -RIG_EIO)};
    const int code = hamlibApi()->setFreq(rig_, RIG_VFO_CURR, hz);
    if (code != RIG_OK) return {code, 0, rigSetFailureText(place_, hz, code)};
    return {};
}

}  // namespace ondalis
