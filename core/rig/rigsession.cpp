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
    {
        const HamlibCall call;
        h->listForeach(collectModel, &list);
    }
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
    if (port.model == kNetworkModel) {
        // Hamlib names the model and its default address; the program talks to it.
        RigReply reply = openRigctld(port);
        if (reply.ok()) port_ = port;
        return reply;
    }

    const HamlibCall call;
    RIG *r = nullptr;
    if (RigReply failed = initRig(port, r); !failed.ok()) return failed;
    const int code = h->open(r);
    if (code != RIG_OK) {
        h->cleanup(r);
        const int why = place_.network ? 0 : deviceErrno(place_.port);
        return {code, 0, rigOpenFailureText(place_, code, why), rigFaultOfCode(code)};
    }
    // The link polls to see the dial move: every read must reach the radio.
    h->setCacheTimeoutMs(r, HAMLIB_CACHE_ALL, 0);
    rig_ = r;
    port_ = port;
    return {};
}

RigReply RigSession::initRig(const RigPort &port, ::s_rig *&rig) {
    const HamlibApi &h = *hamlibApi();
    const HamlibCall call;
    RIG *r = h.init(static_cast<rig_model_t>(port.model));
    if (r == nullptr) return {-RIG_EINVAL, 0, rigUnknownModelText(port.model), RigFault::Radio};
    place_.rigName = std::string(r->caps->mfg_name) + " " + r->caps->model_name;
    place_.network =
        r->caps->port_type == RIG_PORT_NETWORK || r->caps->port_type == RIG_PORT_UDP_NETWORK;

    int code = RIG_OK;
    if (!port.port.empty()) code = setConf(h, r, "rig_pathname", port.port);
    if (code == RIG_OK && port.speed > 0)
        code = setConf(h, r, "serial_speed", std::to_string(port.speed));
    place_.port = confValue(h, r, "rig_pathname");
    if (place_.port.empty()) place_.port = port.port;
    if (code != RIG_OK) {
        h.cleanup(r);
        return {code, 0, rigPortSettingText(place_, code), RigFault::Radio};
    }
    rig = r;
    return {};
}

RigReply RigSession::openRigctld(const RigPort &port) {
    {
        RIG *r = nullptr;
        if (RigReply failed = initRig(port, r); !failed.ok()) return failed;
        const HamlibCall call;
        hamlibApi()->cleanup(r);
    }
    const RigctldResult r = rigctld_.open(place_.port);
    if (!r.ok())
        return {rigCodeOfFault(r.fault), 0,
                rigctldOpenFailureText(place_, r.fault, r.code, r.detail), r.fault};
    return {};
}

void RigSession::close() {
    rigctld_.close();
    if (rig_ == nullptr) return;
    // A session is open only when Hamlib was loaded.
    const HamlibApi &h = *hamlibApi();
    const HamlibCall call;
    h.close(rig_);
    h.cleanup(rig_);
    rig_ = nullptr;
}

RigReply RigSession::readFrequency() {
    if (rigctld_.isOpen()) {
        const RigctldResult r = rigctld_.readFrequency();
        if (r.ok()) return {RIG_OK, r.hz, {}};
        const int code = r.fault == RigFault::Radio ? r.code : rigCodeOfFault(r.fault);
        return {code, 0, rigctldReadFailureText(place_, r.fault, r.code, r.detail), r.fault};
    }
    if (rig_ == nullptr)
        return {-RIG_EIO, 0, rigReadFailureText(place_, -RIG_EIO), RigFault::Closed};
    freq_t hz = 0;
    int code = RIG_OK;
    {
        const HamlibCall call;
        code = hamlibApi()->getFreq(rig_, RIG_VFO_CURR, &hz);
    }
    if (code != RIG_OK) return {code, 0, rigReadFailureText(place_, code), rigFaultOfCode(code)};
    return {RIG_OK, hz, {}};
}

RigReply RigSession::setFrequency(double hz) {
    if (rigctld_.isOpen()) {
        const RigctldResult r = rigctld_.setFrequency(hz);
        if (r.ok()) return {};
        const int code = r.fault == RigFault::Radio ? r.code : rigCodeOfFault(r.fault);
        return {code, 0, rigctldSetFailureText(place_, hz, r.fault, r.code, r.detail), r.fault};
    }
    if (rig_ == nullptr)
        return {-RIG_EIO, 0, rigSetFailureText(place_, hz, -RIG_EIO), RigFault::Closed};
    int code = RIG_OK;
    {
        const HamlibCall call;
        code = hamlibApi()->setFreq(rig_, RIG_VFO_CURR, hz);
    }
    if (code != RIG_OK) return {code, 0, rigSetFailureText(place_, hz, code), rigFaultOfCode(code)};
    return {};
}

}  // namespace ondalis
