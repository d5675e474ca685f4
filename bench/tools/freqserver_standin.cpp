// The frequency server without the windows: the server's sockets over the
// core's one-request handler and a query context like the main window's (log,
// translators, result grid, summary). It listens where the program would
// (Server/Address and Server/Port of ondalis.ini in the program directory) and
// answers every request as the program does, so load can be put on the server
// on its own.
//
//   freqserver_standin [--address A] [--port P]
//
// The program directory is ONDALIS_HOME or the executable's directory. Prints
// "listening on ADDRESS:PORT" once it listens; ends on SIGTERM or SIGINT.
#include <sys/socket.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/inifile.h"
#include "base/numbertext.h"
#include "base/programdir.h"
#include "freqsocketserver.h"
#include "latin1.h"
#include "query/freqserver.h"
#include "query/query.h"
#include "query/querysession.h"
#include "settings/settings.h"

using namespace ondalis;

namespace {

int g_signalPipe[2] = {-1, -1};

void onSignal(int) {
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &c, 1);
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    initProgramDir(argv[0]);
    initDecimalMark();

    const Settings settings = loadSettings(IniFile(programDir() + "ondalis.ini"));
    std::string address = settings.serverAddress;
    int port = settings.serverPort;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--address" && i + 1 < argc)
            address = argv[++i];
        else if (a == "--port" && i + 1 < argc)
            port = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "usage: freqserver_standin [--address A] [--port P]\n");
            return 2;
        }
    }

    QuerySession session;
    session.log.open(programDir());
    session.loadCodeLists(programDir());
    session.holdRecords = true;
    QueryContext context = session.context();
    QueryInputs inputs;

    FreqSocketServer server(
        [&](const std::string &request) {
            return handleRequest(request, inputs, context, session.zoneOffset).reply;
        },
        [&](int code) { session.log.logSocketError(code); });
    if (!server.start(toQString(address), port)) {
        std::fprintf(stderr, "cannot listen on %s:%d: %s\n", address.c_str(), port,
                     server.errorString().toLocal8Bit().constData());
        return 1;
    }
    std::printf("listening on %s:%u\n", address.c_str(), unsigned(server.port()));
    std::fflush(stdout);

    // Signals end the event loop through a pipe, so the server closes cleanly.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0) return 1;
    QSocketNotifier notifier(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    return app.exec();
}
