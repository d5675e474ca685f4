// A program directory for window tests: the shipped data files, the small
// station database of tests/fixtures/mainwindow, and ONDALIS_HOME pointing at it.
#pragma once

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/inifile.h"
#include "base/lockfile.h"
#include "base/programdir.h"

namespace ondalis {

class TestHome {
  public:
    TestHome() {
        QDir data(QStringLiteral(ONDALIS_DATA_DIR));
        for (const QString &f : data.entryList(QDir::Files)) {
            if (f.endsWith(QLatin1String(".md"))) continue;
            QFile::copy(data.filePath(f), dir.filePath(f));
        }
        QFile::copy(QStringLiteral(ONDALIS_FIXTURES "/mainwindow/dbase.lst"),
                    dir.filePath(QStringLiteral("dbase.lst")));
        path = dir.path().toStdString() + "/";
        qputenv("ONDALIS_HOME", dir.path().toLocal8Bit());
        setProgramDir(path);
    }

    std::string file(const std::string &name) const { return path + name; }

    void write(const std::string &name, const std::string &text) const {
        std::ofstream out(file(name), std::ios::binary);
        out << text;
    }

    std::string read(const std::string &name) const {
        std::ifstream in(file(name), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // The lines of a file ended by CR LF.
    std::vector<std::string> lines(const std::string &name) const {
        std::vector<std::string> out;
        std::istringstream in(read(name));
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            out.push_back(line);
        }
        return out;
    }

    // Makes the next start-up's server listen on a port nobody uses now.
    int useFreePort() const {
        const int port = freePort();
        IniFile ini(file("ondalis.ini"));
        ini.writeInteger("Server", "Port", port);
        ini.save();
        return port;
    }

    static int freePort() {
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
        return probe.serverPort();
    }

    QTemporaryDir dir;
    std::string path;
};

// A program directory whose lock file is held, as if another copy were
// running: windows started in it serve no frequency requests.
class OtherCopyHome : public TestHome {
  public:
    OtherCopyHome() { otherCopy.acquire(path); }

    LockFile otherCopy;
};

}  // namespace ondalis
