// Keys of an INI file listed once, for the reading and the writing of a struct
// of settings: each IniKey names its section and key, the field of the struct
// that holds it (whose default is the default of the key), its bounds and
// checks, and whether it is read, always written or written once used. A file
// that did not hold a key gets it at the end of its section, and a missing
// section at the end of the file, so the list's order is the order of a new
// file.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "base/inifile.h"
#include "base/textroutines.h"

namespace ondalis {

// The field of the settings struct S that a key holds.
template <class S, class T>
using IniField = std::function<T &(S &)>;

// The field of S that is a member of S.
template <class S, class T>
IniField<S, T> iniField(T S::*member) {
    return [member](S &s) -> T & { return s.*member; };
}

enum class IniKeyUse {
    ReadAndWritten,
    WrittenOnly,  // written, never read: the field keeps its default
    // Read, and written only when it differs from its default or the file holds
    // it already, so that a program that never used it writes the file as
    // before.
    OnceUsed,
};

template <class S>
struct IniKey {
    using Use = IniKeyUse;
    std::string section;
    std::string key;
    std::variant<IniField<S, bool>, IniField<S, int32_t>, IniField<S, std::string>,
                 IniField<S, double>>
        field;
    Use use = Use::ReadAndWritten;
    // An integer outside low..high gives the default.
    int32_t low = std::numeric_limits<int32_t>::min();
    int32_t high = std::numeric_limits<int32_t>::max();
    // An integer's field told whether the file held a value within the bounds.
    IniField<S, bool> stored = nullptr;
    // A text is cut to the short-text length; one that valid refuses gives the
    // default.
    bool shortText = false;
    bool (*valid)(std::string_view text) = nullptr;
};

namespace inikeys_detail {
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;  // for compilers without aggregate deduction
}  // namespace inikeys_detail

// Reads the key into its field of s; a missing or unreadable value, or one
// outside the key's bounds or checks, leaves the field as it is.
template <class S>
void readIniKey(const IniFile &ini, const IniKey<S> &k, S &s) {
    std::visit(inikeys_detail::Overloaded{
                   [&](const IniField<S, bool> &f) {
                       bool &v = f(s);
                       v = ini.readBool(k.section, k.key, v);
                   },
                   [&](const IniField<S, int32_t> &f) {
                       int32_t &v = f(s);
                       const auto within = [&k](int32_t x) { return x >= k.low && x <= k.high; };
                       if (k.stored) {
                           // Read so that a value that is no number shows.
                           constexpr int32_t kNone = std::numeric_limits<int32_t>::min();
                           const int32_t read = ini.readInteger(k.section, k.key, kNone);
                           k.stored(s) = read != kNone && within(read);
                           if (k.stored(s)) v = read;
                       } else if (const int32_t read = ini.readInteger(k.section, k.key, v);
                                  within(read)) {
                           v = read;
                       }
                   },
                   [&](const IniField<S, std::string> &f) {
                       std::string &v = f(s);
                       std::string read = ini.readString(k.section, k.key, v);
                       if (k.shortText) read = cutToShortText(std::move(read));
                       if (!k.valid || k.valid(read)) v = std::move(read);
                   },
                   [&](const IniField<S, double> &f) {
                       double &v = f(s);
                       v = ini.readFloat(k.section, k.key, v);
                   },
               },
               k.field);
}

// Writes the key's field of s (for a key used once, only when it differs from
// its field in defaults or the file holds the key).
template <class S>
void writeIniKey(IniFile &ini, const IniKey<S> &k, S &s, S &defaults) {
    std::visit(
        [&](const auto &f) {
            const auto &v = f(s);
            if (k.use == IniKeyUse::OnceUsed && v == f(defaults) &&
                !ini.valueExists(k.section, k.key))
                return;
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>)
                ini.writeBool(k.section, k.key, v);
            else if constexpr (std::is_same_v<T, int32_t>)
                ini.writeInteger(k.section, k.key, v);
            else if constexpr (std::is_same_v<T, std::string>)
                ini.writeString(k.section, k.key, v);
            else
                ini.writeFloat(k.section, k.key, v);
        },
        k.field);
}

// A default S with every key read that is read.
template <class S>
S readIniKeys(const IniFile &ini, const std::vector<IniKey<S>> &keys) {
    S s{};
    for (const IniKey<S> &k : keys)
        if (k.use != IniKeyUse::WrittenOnly) readIniKey(ini, k, s);
    return s;
}

// Every key of s, in the list's order.
template <class S>
void writeIniKeys(IniFile &ini, const std::vector<IniKey<S>> &keys, const S &s) {
    S value = s;
    S defaults{};
    for (const IniKey<S> &k : keys) writeIniKey(ini, k, value, defaults);
}

}  // namespace ondalis
