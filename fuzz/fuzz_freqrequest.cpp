// The frequency server's request: parsed, and answered end to end over a small
// station database. Whatever a peer sends, the reply is a short text and never
// an error.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/diaglog.h"
#include "base/programdir.h"
#include "codes/maintranslators.h"
#include "fuzzinput.h"
#include "grid/gridmodel.h"
#include "query/freqserver.h"
#include "query/query.h"

using namespace ondalis;

namespace {

// A program directory with three stations on 6070 kHz, on the air all day.
struct Home {
    Home() {
        const fuzz::ScratchDir &dir = fuzz::ScratchDir::instance();
        setProgramDir(dir.path());
        dir.write("dbase.lst",
                  " 6070.0 Radio Example          0000-2400 Mo-Fr   E                  Eu       "
                  "GRC     /GRC-k    \r\n"
                  " 6070.0 Big Radio              0000-2400         D                  Eu       "
                  "D                 \r\n"
                  " 9420.5 Example Radio          0000-2400 SaSu    E                  Eu       "
                  "GRC     /GRC-a    \r\n");
        dir.write("itu.ini", "GRC|4\r\nD|5\r\n");
        dir.write("itu.lst", "GRC|Greece\r\nD|Germany\r\n");
        dir.write("lang.csv", "E|English\r\nD|German\r\n");
        log.open(dir.path());
        loadMainTranslators(translators, dir.path(), log);
        setupResultGrid(grid);
    }
    DiagLog log;
    MainTranslators translators;
    GridModel grid;
    SortDirections directions = initialSortDirections();
    QuerySummary summary;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    static Home home;
    const std::string_view received(reinterpret_cast<const char *>(data), size);
    const FreqRequest request = parseRequest(received);
    fuzz::require(request.frequency.size() + request.marker.size() <= 255,
                  "a request is its first 255 characters");
    QueryInputs in;
    QueryContext ctx{home.grid,
                     home.translators,
                     home.log,
                     home.directions,
                     home.summary,
                     [] { return 12 * 3600000LL; },
                     ""};
    const FreqReply reply = handleRequest(received, in, ctx, 0.0);
    fuzz::require(!reply.reply.empty() && reply.reply.size() <= 255, "a reply is a short text");
    fuzz::require(reply.failure.empty(), "a sane database never fails a request");
    return 0;
}
