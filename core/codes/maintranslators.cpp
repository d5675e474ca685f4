#include "codes/maintranslators.h"

#include <cerrno>
#include <fstream>
#include <sstream>

#include "base/atomicfile.h"
#include "base/diaglog.h"
#include "base/errors.h"
#include "base/fileroutines.h"

namespace ondalis {

bool checkClassTable(const std::string &progdir, DiagLog &log) {
    const std::string path = progdir + "itu.ini";
    if (canReadFile(path) == 0) return true;
    log.logMissingFile(path);
    return false;
}

std::vector<std::string> loadMainTranslators(MainTranslators &t, const std::string &progdir,
                                             DiagLog &log, const TranslatorChoice &which) {
    std::vector<std::string> problems;
    const auto failed = [&](const std::string &path, const IoError &e) {
        log.logNotFound(path);
        problems.push_back(e.what());
    };

    const std::string langPath = progdir + "lang.csv";
    try {
        if (which.lang) t.lang.setFilename(langPath);
    } catch (const IoError &e) {
        failed(langPath, e);
    }

    const std::string ituPath = progdir + "itu.lst";
    try {
        if (which.itu) t.itu.setFilename(ituPath);
        if (which.reverseItu) {
            t.reverseItu.setReverse(true);
            t.reverseItu.setFilename(ituPath);
        }
    } catch (const IoError &e) {
        failed(ituPath, e);
    }

    const std::string clsPath = progdir + "itu.ini";
    try {
        if (which.cls) t.cls.setFilename(clsPath);
    } catch (const IoError &e) {
        failed(clsPath, e);
    }
    return problems;
}

void useLanguageListForDecoding(const std::string &progdir) {
    const std::string from = progdir + "language.lst";
    std::ifstream in(from, std::ios::binary);
    if (!in) {
        const int err = errno;
        throw IoError(err, fileErrorText("Cannot read", from, err));
    }
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) {
        const int err = errno;
        throw IoError(err, fileErrorText("Cannot read", from, err));
    }
    writeFileAtomically(progdir + "lang.csv", content.str());
}

}  // namespace ondalis
