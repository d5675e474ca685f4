#include "base/textroutines.h"

#include <string>
#include <utility>

namespace ondalis {

std::string cutToShortText(std::string s) {
    if (s.size() > kShortText) s.resize(kShortText);
    return s;
}

std::string toUpperAscii(std::string s) {
    for (char &c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string trim(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(' ');
    return std::string(s.substr(first, last - first + 1));
}

std::string trimRight(std::string_view s) {
    const auto last = s.find_last_not_of(' ');
    if (last == std::string_view::npos) return {};
    return std::string(s.substr(0, last + 1));
}

std::string extractField(std::string &source, char delimiter) {
    const auto p = source.find(delimiter);
    std::string field;
    if (p == std::string::npos) {
        field.swap(source);
    } else {
        field = source.substr(0, p);
        source.erase(0, p + 1);
    }
    return field;
}

std::string skipBlanks(std::string s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    s.erase(0, first);
    return s;
}

}  // namespace ondalis
