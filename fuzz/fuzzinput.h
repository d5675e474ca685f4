// What the fuzz targets share: an input cut into parts, and a scratch program
// directory for the targets that read files.
//
// Inputs are text: their parts are separated by lines that hold "%%" alone,
// so that seed files stay readable ("part one\n%%\npart two").
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ondalis {

namespace fuzz {

// The input's first n parts (missing ones empty; the last takes the rest).
inline std::vector<std::string> parts(const uint8_t *data, std::size_t size, std::size_t n) {
    std::string_view rest(reinterpret_cast<const char *>(data), size);
    std::vector<std::string> out;
    while (out.size() + 1 < n) {
        const std::size_t p = rest.find("\n%%\n");
        if (p == std::string_view::npos) break;
        out.emplace_back(rest.substr(0, p));
        rest.remove_prefix(p + 4);
    }
    out.emplace_back(rest);
    out.resize(n);
    return out;
}

// The lines of a text (LF; a CR before it kept).
inline std::vector<std::string> lines(std::string_view text) {
    std::vector<std::string> out;
    while (!text.empty()) {
        const std::size_t p = text.find('\n');
        out.emplace_back(text.substr(0, p));
        if (p == std::string_view::npos) break;
        text.remove_prefix(p + 1);
    }
    return out;
}

// The whole content of a file; empty when it cannot be read.
inline std::string readFile(const std::string &path) {
    std::string out;
    if (std::FILE *f = std::fopen(path.c_str(), "rb")) {
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
        std::fclose(f);
    }
    return out;
}

// A directory of the process, made on first use and removed at its end.
class ScratchDir {
  public:
    static ScratchDir &instance() {
        static ScratchDir dir;
        return dir;
    }
    // Ends in "/".
    const std::string &path() const { return path_; }
    std::string file(std::string_view name) const { return path_ + std::string(name); }
    void write(std::string_view name, std::string_view content) const {
        std::FILE *f = std::fopen(file(name).c_str(), "wb");
        if (!f) abort();
        if (!content.empty() && std::fwrite(content.data(), 1, content.size(), f) != content.size())
            abort();
        std::fclose(f);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

  private:
    ScratchDir() {
        // In memory when the system has a shared-memory file system: the
        // targets write files on every input, and the import syncs its output.
        std::error_code ec;
        std::filesystem::path base = std::filesystem::temp_directory_path();
        if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0)
            base = "/dev/shm";
        std::string tmpl = (base / "ondalis-fuzz-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) abort();
        path_ = tmpl + "/";
    }
    std::string path_;
};

// Stops the run with a finding when a property does not hold.
inline void require(bool holds, const char *what) {
    if (!holds) {
        std::fprintf(stderr, "property failed: %s\n", what);
        abort();
    }
}

}  // namespace fuzz

}  // namespace ondalis
