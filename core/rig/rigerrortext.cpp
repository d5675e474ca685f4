#include "rig/rigerrortext.h"

#include <hamlib/rig.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ondalis {

namespace {

std::string khzText(double hz) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f kHz", hz / 1000.0);
    return buf;
}

std::string radioName(const RigPlace &where) {
    return where.rigName.empty() ? "model " + std::to_string(where.model) : where.rigName;
}

std::string deviceCause(int deviceErrno) {
    switch (deviceErrno) {
        case ENOENT:
        case ENODEV:
        case ENXIO:
            return "there is no such device (is the radio or its cable plugged in?)";
        case EACCES:
        case EPERM:
            return "permission denied (is your user in the group that owns the device, "
                   "often \"dialout\"?)";
        case EBUSY:
            return "the device is in use by another program";
        case EISDIR:
            return "this is a directory, not a device";
        default:
            return std::strerror(deviceErrno);
    }
}

const char *const kNothingListens =
    "is rigctld or the receiver program running, and is the address right?";

// A rigctld fault as the messages word it.
std::string rigctldCause(RigFault fault, int code, const std::string &detail) {
    switch (fault) {
        case RigFault::None:
            return "no error";
        case RigFault::NoAnswer:
            return "no answer within 2 seconds (" + std::string(kNothingListens) + ")";
        case RigFault::Refused:
            return "the connection was refused (" + std::string(kNothingListens) + ")";
        case RigFault::Closed:
            return "the connection was closed by the other side";
        case RigFault::NotUnderstood:
            return "the answer \"" + detail + "\" was not understood (is this a rigctld?)";
        case RigFault::Unreachable:
            return "the address cannot be reached: " + detail;
        case RigFault::Radio:
            break;
    }
    return rigCauseText(code);
}

}  // namespace

std::string rigFaultName(RigFault fault) {
    switch (fault) {
        case RigFault::NoAnswer:
            return "no answer";
        case RigFault::Refused:
            return "refused";
        case RigFault::Closed:
            return "closed";
        case RigFault::NotUnderstood:
            return "not understood";
        case RigFault::Unreachable:
            return "unreachable";
        case RigFault::None:
        case RigFault::Radio:
            break;
    }
    return {};
}

RigFault rigFaultOfCode(int code) {
    switch (std::abs(code)) {
        case RIG_OK:
            return RigFault::None;
        case RIG_ETIMEOUT:
            return RigFault::NoAnswer;
        case RIG_EPROTO:
            return RigFault::NotUnderstood;
        default:
            return RigFault::Radio;
    }
}

int rigCodeOfFault(RigFault fault) {
    switch (fault) {
        case RigFault::None:
            return RIG_OK;
        case RigFault::NoAnswer:
            return -RIG_ETIMEOUT;
        case RigFault::NotUnderstood:
            return -RIG_EPROTO;
        case RigFault::Refused:
        case RigFault::Closed:
        case RigFault::Unreachable:
        case RigFault::Radio:
            break;
    }
    return -RIG_EIO;
}

std::string rigCauseText(int code) {
    switch (std::abs(code)) {
        case RIG_OK:
            return "no error";
        case RIG_EINVAL:
            return "a value was not valid for this radio";
        case RIG_ECONF:
            return "the port settings are not valid for this model";
        case RIG_ENOMEM:
            return "out of memory";
        case RIG_ENIMPL:
            return "this model does not support it";
        case RIG_ETIMEOUT:
            return "the radio did not answer in time";
        case RIG_EIO:
            return "input/output error on the port";
        case RIG_EINTERNAL:
            return "internal error in Hamlib";
        case RIG_EPROTO:
            return "the radio's answer could not be understood";
        case RIG_ERJCTED:
            return "the radio refused the command";
        case RIG_ETRUNC:
            return "the value was cut short";
        case RIG_ENAVAIL:
            return "the radio does not offer this";
        case RIG_ENTARGET:
            return "the VFO cannot be addressed";
        case RIG_BUSERROR:
            return "error on the radio's bus";
        case RIG_BUSBUSY:
            return "the radio's bus is busy";
        case RIG_EARG:
            return "an argument was missing or not valid";
        case RIG_EVFO:
            return "the VFO is not valid";
        case RIG_EDOM:
            return "the value is outside the radio's range";
        case RIG_EDEPRECATED:
            return "this function is no longer offered";
        case RIG_ESECURITY:
            return "access refused (a password may be needed)";
        case RIG_EPOWER:
            return "the radio is switched off";
        default:
            return "Hamlib error " + std::to_string(std::abs(code));
    }
}

std::string rigUnknownModelText(int model) {
    return "Hamlib knows no rig model " + std::to_string(model) + ".";
}

std::string rigPortSettingText(const RigPlace &where, int code) {
    return "The port \"" + where.port + "\" or its speed does not suit " + radioName(where) + ": " +
           rigCauseText(code) + ".";
}

std::string rigOpenFailureText(const RigPlace &where, int code, int deviceErrno) {
    std::string cause;
    if (where.network && (std::abs(code) == RIG_EIO || std::abs(code) == RIG_ETIMEOUT))
        cause =
            "nothing answers there (is rigctld or the receiver program running, "
            "and is the address right?)";
    else if (deviceErrno != 0)
        cause = deviceCause(deviceErrno);
    else
        cause = rigCauseText(code);
    return "Cannot connect to " + radioName(where) + " at " + where.port + ": " + cause + ".";
}

std::string rigctldOpenFailureText(const RigPlace &where, RigFault fault, int code,
                                   const std::string &detail) {
    return "Cannot connect to " + radioName(where) + " at " + where.port + ": " +
           rigctldCause(fault, code, detail) + ".";
}

std::string rigctldReadFailureText(const RigPlace &where, RigFault fault, int code,
                                   const std::string &detail) {
    return "Cannot read the frequency of " + radioName(where) + " at " + where.port + ": " +
           rigctldCause(fault, code, detail) + ".";
}

std::string rigctldSetFailureText(const RigPlace &where, double hz, RigFault fault, int code,
                                  const std::string &detail) {
    return "Cannot tune " + radioName(where) + " to " + khzText(hz) + ": " +
           rigctldCause(fault, code, detail) + ".";
}

std::string rigReadFailureText(const RigPlace &where, int code) {
    return "Cannot read the frequency of " + radioName(where) + " at " + where.port + ": " +
           rigCauseText(code) + ".";
}

std::string rigSetFailureText(const RigPlace &where, double hz, int code) {
    return "Cannot tune " + radioName(where) + " to " + khzText(hz) + ": " + rigCauseText(code) +
           ".";
}

bool rigLinkLost(int code) {
    switch (std::abs(code)) {
        case RIG_ETIMEOUT:
        case RIG_EIO:
        case RIG_EPROTO:
        case RIG_BUSERROR:
        case RIG_EPOWER:
            return true;
        default:
            return false;
    }
}

}  // namespace ondalis
