#include "download/downloadrules.h"

#include "base/numbertext.h"
#include "base/textroutines.h"

namespace ondalis {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> downloadAddressProblem(std::string_view address) {
    std::string_view rest;
    if (startsWithNoCase(address, "http://"))
        rest = address.substr(7);
    else if (startsWithNoCase(address, "https://"))
        rest = address.substr(8);
    else
        return "Not a valid address";
    // The authority ends at the path, the query or the fragment; the host is
    // what it holds after any user information and before any port.
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    const std::size_t at = authority.rfind('@');
    if (at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host = authority;
    if (!host.empty() && host.front() == '[') {
        const std::size_t close = host.find(']');
        host = close == std::string_view::npos ? std::string_view() : host.substr(1, close - 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    if (host.empty()) return "Not a valid address";
    return std::nullopt;
}

std::optional<ProxySettings> parseProxySettings(std::string_view host, std::string_view porttext,
                                                std::string_view user, std::string_view password,
                                                std::string *problem) {
    ProxySettings p;
    p.host = trim(host);
    p.direct = p.host.empty();
    p.port = textToInt(porttext);
    p.user = std::string(user);
    p.password = std::string(password);
    if (!p.direct && (p.port < 1 || p.port > 65535)) {
        if (problem) *problem = "Proxy port out of range: " + std::to_string(p.port);
        return std::nullopt;
    }
    return p;
}

std::string downloadFailureText(std::string_view url, int httpstatus, std::string_view httpreason,
                                std::string_view error) {
    std::string reason;
    if (httpstatus >= 400) {
        reason = "HTTP " + std::to_string(httpstatus);
        if (!httpreason.empty()) reason.append(" ").append(httpreason);
    } else {
        reason = std::string(error);
    }
    return "Download failed: " + std::string(url) + "\n" + reason;
}

std::string downloadTooBigText() {
    return "The file is larger than " + std::to_string(kMaxDownloadBytes >> 20) + " MiB";
}

std::string downloadStalledText(int stallMs) {
    const int seconds = (stallMs + 999) / 1000;
    return "Nothing received for " + std::to_string(seconds) +
           (seconds == 1 ? " second" : " seconds");
}

std::string transferErrorText(std::string_view error) {
    std::string text(error);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    constexpr std::string_view kDecompression = "Decompression failed:";
    if (text.size() >= kDecompression.size() &&
        text.compare(text.size() - kDecompression.size(), kDecompression.size(), kDecompression) ==
            0)
        return text +
               " the body came compressed (Content-Encoding) and could not be unpacked: it is "
               "damaged, or it unpacks to far more than was sent (a compression bomb)";
    return std::string(error);
}

std::string withCertificateProblems(std::string_view error, std::string_view problems) {
    std::string out(error);
    if (!problems.empty() && error.find(problems) == std::string_view::npos)
        out.append(" (").append(problems).append(")");
    return out;
}

}  // namespace ondalis
