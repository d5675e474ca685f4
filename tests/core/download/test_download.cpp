#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "download/downloadbody.h"
#include "download/downloadrules.h"

using namespace ondalis;
using namespace std::string_view_literals;

TEST(Download, AddressesItTakes) {
    struct Case {
        const char *address;
        bool taken;
    };
    const Case cases[] = {
        {"http://example.org/dx/sked-b15.csv", true},
        {"HTTPS://example.org/dx/sked-b15.csv", true},
        {"http://127.0.0.1:8080/x", true},
        {"http://user:pw@host/x", true},
        {"http://[::1]:80/x", true},
        {"http://host?x", true},
        {"sked-b15.csv", false},
        {"", false},
        {"ftp://example.org/sked.csv", false},
        {"file:///tmp/sked.csv", false},
        {"http://", false},
        {"http:///x", false},
        {"http://:80/x", false},
        {"http://user@/x", false},
        {"http://[]/x", false},
        {"httpx://host/x", false},
    };
    for (const Case &c : cases) {
        const auto problem = downloadAddressProblem(c.address);
        EXPECT_EQ(!problem, c.taken) << c.address;
        if (problem) {
            EXPECT_EQ(*problem, "Not a valid address") << c.address;
        }
    }
}

TEST(Download, BoundAnnouncedByContentLength) {
    EXPECT_FALSE(announcedTooBig(kMaxDownloadBytes));
    EXPECT_TRUE(announcedTooBig(kMaxDownloadBytes + 1));
    EXPECT_FALSE(announcedTooBig(0));
}

TEST(Download, ProxyFromTheFields) {
    std::string problem;
    auto p = parseProxySettings("", "", "", "");
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->direct);
    EXPECT_EQ(p->port, 0);

    p = parseProxySettings(" proxy.local ", "3128", "user", "pa ss");
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->direct);
    EXPECT_EQ(p->host, "proxy.local");
    EXPECT_EQ(p->port, 3128);
    EXPECT_EQ(p->user, "user");
    EXPECT_EQ(p->password, "pa ss");

    // textToInt reads as far as it can; full stops are skipped.
    p = parseProxySettings("proxy", "8.080x", "", "");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->port, 8080);

    for (const char *bad : {"", "0", "65536", "-1", "abc"}) {
        problem.clear();
        EXPECT_FALSE(parseProxySettings("proxy", bad, "", "", &problem)) << bad;
        EXPECT_EQ(problem.rfind("Proxy port out of range: ", 0), 0u) << bad;
    }
    // Without a proxy host the port field does not matter.
    EXPECT_TRUE(parseProxySettings("", "99999", "", ""));
}

TEST(Download, FailureTexts) {
    EXPECT_EQ(downloadFailureText("http://h/dx/s.csv", 404, "Not Found", "Error transferring"),
              "Download failed: http://h/dx/s.csv\nHTTP 404 Not Found");
    EXPECT_EQ(downloadFailureText("http://h/x", 503, "", ""),
              "Download failed: http://h/x\nHTTP 503");
    EXPECT_EQ(downloadFailureText("http://127.0.0.1:1/x", 0, "", "Connection refused"),
              "Download failed: http://127.0.0.1:1/x\nConnection refused");
    EXPECT_EQ(downloadTooBigText(), "The file is larger than 64 MiB");
    EXPECT_EQ(downloadStalledText(kDownloadStallMs), "Nothing received for 60 seconds");
    EXPECT_EQ(downloadStalledText(300), "Nothing received for 1 second");

    EXPECT_EQ(withCertificateProblems("SSL handshake failed", ""), "SSL handshake failed");
    EXPECT_EQ(withCertificateProblems("SSL handshake failed", "The certificate is self-signed"),
              "SSL handshake failed (The certificate is self-signed)");
    EXPECT_EQ(withCertificateProblems("SSL handshake failed: The host name did not match",
                                      "The host name did not match"),
              "SSL handshake failed: The host name did not match");
}

namespace {

// The file a body becomes when it comes cut at the given places.
std::string written(std::string_view body, const std::vector<std::size_t> &cuts) {
    std::string file;
    DownloadBody b([&](std::string_view piece) { file.append(piece); });
    std::size_t from = 0;
    for (std::size_t cut : cuts) {
        EXPECT_TRUE(b.add(body.substr(from, cut - from)));
        from = cut;
    }
    EXPECT_TRUE(b.add(body.substr(from)));
    b.finish();
    EXPECT_EQ(b.received(), std::int64_t(body.size()));
    return file;
}

}  // namespace

TEST(DownloadBody, EveryLineEndedByCrLfWhereverThePiecesEnd) {
    struct Case {
        std::string_view body;
        std::string_view file;
    };
    const Case cases[] = {
        {""sv, ""sv},
        {"a"sv, "a\r\n"sv},
        {"a\r\nb\r\n"sv, "a\r\nb\r\n"sv},
        {"a\nb"sv, "a\r\nb\r\n"sv},
        {"a\rb\r"sv, "a\r\nb\r\n"sv},
        {"a\n\nb\n"sv, "a\r\n\r\nb\r\n"sv},
        {"a\n\r\nb"sv, "a\r\n\r\nb\r\n"sv},
        {"\n"sv, "\r\n"sv},
        {"\r\r\n\n"sv, "\r\n\r\n\r\n"sv},
        {"h\xe9\0x\n"sv, "h\xe9\0x\r\n"sv},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(written(c.body, {}), c.file) << c.body;
        // Cut once and twice at every place: the same file.
        for (std::size_t i = 0; i <= c.body.size(); ++i) {
            EXPECT_EQ(written(c.body, {i}), c.file) << c.body << " cut at " << i;
            for (std::size_t j = i; j <= c.body.size(); ++j)
                EXPECT_EQ(written(c.body, {i, j}), c.file)
                    << c.body << " cut at " << i << ", " << j;
        }
    }
}

TEST(DownloadBody, StopsAtItsBoundAndHoldsOnePiece) {
    std::string file;
    DownloadBody b([&](std::string_view piece) { file.append(piece); }, 10);
    EXPECT_TRUE(b.add("abc\n"));
    EXPECT_TRUE(b.add("defgh\n"));  // exactly 10 bytes
    EXPECT_FALSE(b.tooBig());
    EXPECT_FALSE(b.add("i"));
    EXPECT_TRUE(b.tooBig());
    // Once past it, nothing more is taken, even a piece that would fit.
    EXPECT_FALSE(b.add(""));
    EXPECT_EQ(file, "abc\r\ndefgh\r\n");
    EXPECT_EQ(b.received(), 10);

    // A long body in pieces: what is held is one converted piece, never the body.
    std::size_t total = 0;
    DownloadBody endless([&](std::string_view piece) { total += piece.size(); }, 1 << 24);
    const std::string piece(kDownloadBufferBytes, '\n');
    while (endless.add(piece)) {
    }
    EXPECT_TRUE(endless.tooBig());
    EXPECT_EQ(endless.received(), std::int64_t(1 << 24));
    EXPECT_EQ(total, std::size_t(2) << 24);
    EXPECT_EQ(endless.peakBytesHeld(), 2 * kDownloadBufferBytes);
}
