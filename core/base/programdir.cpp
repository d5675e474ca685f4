#include "base/programdir.h"

#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>

#include "base/errors.h"

namespace ondalis {

namespace fs = std::filesystem;

namespace {

std::string g_programDir = "./";

std::string withSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir.push_back('/');
    return dir;
}

std::string withoutSlash(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

bool isDirectory(const std::string &path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

[[noreturn]] void raise(int err, const std::string &what) {
    throw IoError(err, what + ": " + std::strerror(err));
}

// getpwuid_r asks the system's name services (files, LDAP, systemd...), which a
// statically linked program (ondalis-cli) cannot load. It is referenced weakly:
// the static program is linked without it and reads /etc/passwd itself.
#pragma weak getpwuid_r

std::string homeFromPasswd() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buf(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
    struct passwd pw {};
    struct passwd *found = nullptr;
    const uid_t uid = ::getuid();
    if (&::getpwuid_r != nullptr) {
        if (::getpwuid_r(uid, &pw, buf.data(), buf.size(), &found) != 0) found = nullptr;
    } else if (std::FILE *users = std::fopen("/etc/passwd", "re")) {
        while (::fgetpwent_r(users, &pw, buf.data(), buf.size(), &found) == 0 &&
               found->pw_uid != uid)
            found = nullptr;
        std::fclose(users);
    }
    if (!found || !pw.pw_dir) return {};
    return pw.pw_dir;
}

// Creates every missing level of path with mode 0700, as the XDG base directory
// rules ask for the directories they name.
void makeParents(const std::string &path) {
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        const std::string level = path.substr(0, pos);
        if (level.empty() || isDirectory(level)) continue;
        if (::mkdir(level.c_str(), 0700) != 0 && errno != EEXIST)
            raise(errno, "Cannot create directory " + level);
    }
}

// A byte copy; the new file gets the usual mode (0666 less the umask), so it
// stays writable when the installed one is not.
void copyFile(const std::string &from, const std::string &to) {
    std::ifstream in(from, std::ios::binary);
    if (!in) raise(errno ? errno : EIO, "Cannot read " + from);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    if (!out) raise(errno ? errno : EIO, "Cannot create " + to);
    // Inserting an empty buffer would mark the output as failed.
    if (in.peek() != std::ifstream::traits_type::eof()) out << in.rdbuf();
    out.close();
    if (in.bad() || !out) raise(errno ? errno : EIO, "Cannot write " + to);
}

// Removes the directory of a copy that did not reach its place (after the
// rename nothing is left at that path, and removing finds nothing).
struct WorkDirRemover {
    std::string path;
    ~WorkDirRemover() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

}  // namespace

const std::string &programDir() {
    return g_programDir;
}

void setProgramDir(std::string dir) {
    if (dir.empty()) dir = "./";
    if (dir.back() != '/') dir += '/';
    g_programDir = std::move(dir);
}

void initProgramDir(const char *argv0) {
    setProgramDir(settleProgramDir(argv0).dir);
}

const std::vector<std::string> &codeListNames() {
    static const std::vector<std::string> names{"lang.csv", "language.lst", "itu.lst", "itu.ini",
                                                "target.lst"};
    return names;
}

bool holdsCodeLists(const std::string &dir) {
    for (const std::string &name : codeListNames()) {
        struct stat st {};
        if (::stat((dir + name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) return true;
    }
    return false;
}

std::string installedShareDir(const std::string &exeDir) {
    return withSlash(fs::path(exeDir + ONDALIS_SHARE_FROM_BIN).lexically_normal().string());
}

std::string executableDir(const char *argv0) {
    std::string exe;
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) {
        exe.assign(buf, static_cast<std::size_t>(n));
    } else if (argv0 && *argv0) {
        if (char *real = ::realpath(argv0, nullptr)) {
            exe = real;
            std::free(real);
        } else {
            exe = argv0;
        }
    }
    const auto slash = exe.rfind('/');
    if (slash == std::string::npos) return "./";
    return exe.substr(0, slash + 1);
}

std::string userDataDir(const char *xdgDataHome, const char *home) {
    // A relative XDG_DATA_HOME is invalid and ignored.
    if (xdgDataHome && xdgDataHome[0] == '/') return withoutSlash(xdgDataHome) + "/ondalis/";
    std::string base = home && *home ? std::string(home) : homeFromPasswd();
    if (base.empty()) return {};
    base = withoutSlash(base);
    if (base == "/") base.clear();
    return base + "/.local/share/ondalis/";
}

ProgramDirPlace chooseProgramDir(const char *ondalisHome, const std::string &exeDir,
                                 const char *xdgDataHome, const char *home) {
    if (ondalisHome && *ondalisHome) return {withSlash(ondalisHome), false, {}};
    if (holdsCodeLists(exeDir)) return {exeDir, false, {}};
    ProgramDirPlace place{userDataDir(xdgDataHome, home), true, {}};
    if (place.dir.empty()) return {exeDir, false, {}};  // no home directory at all
    const std::string share = installedShareDir(exeDir);
    if (isDirectory(share)) place.shareDir = share;
    return place;
}

void seedDataDir(const std::string &dir, const std::string &shareDir) {
    const std::string target = withoutSlash(dir);
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) return;  // seeded before: the user's files stay

    const auto slash = target.rfind('/');
    const std::string parent = slash == std::string::npos ? "." : target.substr(0, slash);
    if (!parent.empty()) makeParents(parent);

    std::string work = parent + "/.ondalis-new-XXXXXX";
    if (!::mkdtemp(work.data())) raise(errno, "Cannot create directory " + work);
    const WorkDirRemover remover{work};
    if (!shareDir.empty() && isDirectory(shareDir)) {
        std::error_code ec;
        for (fs::directory_iterator it(shareDir, ec), end; !ec && it != end; it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            copyFile(it->path().string(), work + "/" + it->path().filename().string());
        }
        if (ec) raise(ec.value(), "Cannot read " + shareDir);
    }
    if (::rename(work.c_str(), target.c_str()) != 0) {
        const int err = errno;
        // Another start made it in the meantime: its copy is as good as ours.
        if ((err == EEXIST || err == ENOTEMPTY) && isDirectory(target)) return;
        raise(err, "Cannot create directory " + target);
    }
}

ProgramDirPlace settleProgramDir(const char *argv0) {
    ProgramDirPlace place = chooseProgramDir(std::getenv("ONDALIS_HOME"), executableDir(argv0),
                                             std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (place.userData) seedDataDir(place.dir, place.shareDir);
    return place;
}

}  // namespace ondalis
