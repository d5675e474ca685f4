// The rules of an HTTP download of the schedule file: which addresses it takes,
// the request headers it sends, its bounds (size, stall time, the buffer it
// reads through), the proxy from the DB Setup window's fields, and the texts of
// a failed download. The HTTP client only applies these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ondalis {

// The largest schedule a download accepts; a longer body, or a Content-Length
// that announces one, ends the download.
inline constexpr std::int64_t kMaxDownloadBytes = std::int64_t(64) << 20;
// Time without any transfer after which a download gives up, in milliseconds.
inline constexpr int kDownloadStallMs = 60000;
// The most of a body held in memory at once: the client reads through a buffer
// of this size and writes each piece to the file before it reads the next.
inline constexpr std::size_t kDownloadBufferBytes = 64u << 10;

// The request headers of the download.
inline constexpr std::string_view kDownloadAccept = "text/html, */*";
inline constexpr std::string_view kDownloadUserAgent = "Mozilla/3.0 (compatible; Indy Library)";

// Why an address cannot be downloaded ("Not a valid address"), or nullopt for
// an http or https address (the scheme in any case) that names a host.
std::optional<std::string> downloadAddressProblem(std::string_view address);

// Whether a Content-Length announces a body beyond kMaxDownloadBytes.
inline bool announcedTooBig(std::int64_t contentLength) {
    return contentLength > kMaxDownloadBytes;
}

// The proxy of a download, from the DB Setup window's fields.
struct ProxySettings {
    bool direct = true;  // empty host: no proxy
    std::string host;
    int port = 0;
    std::string user;
    std::string password;
};
// The host is taken trimmed of blanks; the port is textToInt of its
// field (an empty field gives 0). nullopt, with problem set, when a proxy host is
// given with a port outside 1..65535.
std::optional<ProxySettings> parseProxySettings(std::string_view host, std::string_view porttext,
                                                std::string_view user, std::string_view password,
                                                std::string *problem = nullptr);

// The message of a failed download: "Download failed: " + the address, a new
// line, and the reason ("HTTP 404 Not Found" for an HTTP status, else the
// transfer's own error text).
std::string downloadFailureText(std::string_view url, int httpstatus, std::string_view httpreason,
                                std::string_view error);
// The reason of a body beyond kMaxDownloadBytes.
std::string downloadTooBigText();
// The reason of a transfer that stalled for stallMs: "Nothing received for 60
// seconds".
std::string downloadStalledText(int stallMs);
// The network layer's text of a transfer error, completed where it gives no
// reason: a body sent compressed that could not be unpacked ("Decompression
// failed: " and nothing after it) says what that means.
std::string transferErrorText(std::string_view error);
// A transfer error with the reasons the server's certificate was refused
// appended in parentheses, unless the error already names them.
std::string withCertificateProblems(std::string_view error, std::string_view problems);

}  // namespace ondalis
