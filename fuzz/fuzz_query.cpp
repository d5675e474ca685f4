// The station database reader with the query, the sort of the result grid and
// the "When" analysis, over a station database, class table, country and
// language lists and query fields that the input gives:
//   dbase.lst %% itu.ini %% itu.lst %% lang.csv %% fields
// fields: time, language, ITU, name, low, high (one a line), then a line of
// flags (M most probable, L lock, D decode languages, C decode countries, a
// digit the class limit), then the columns to sort on (digits).
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/diaglog.h"
#include "base/errors.h"
#include "base/programdir.h"
#include "codes/maintranslators.h"
#include "fuzzinput.h"
#include "grid/gridmodel.h"
#include "query/interference.h"
#include "query/query.h"

using namespace ondalis;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    const fuzz::ScratchDir &dir = fuzz::ScratchDir::instance();
    setProgramDir(dir.path());
    static DiagLog log;
    if (!log.isOpen()) log.open(dir.path());
    const auto p = fuzz::parts(data, size, 5);
    dir.write("dbase.lst", p[0]);
    dir.write("itu.ini", p[1]);
    dir.write("itu.lst", p[2]);
    dir.write("lang.csv", p[3]);
    auto fields = fuzz::lines(p[4]);
    fields.resize(8);

    MainTranslators translators;
    DiagLog quiet;
    loadMainTranslators(translators, dir.path(), quiet);
    GridModel grid;
    setupResultGrid(grid);
    SortDirections directions = initialSortDirections();
    QuerySummary summary;
    QueryInputs in;
    in.time = fields[0];
    in.lang = fields[1];
    in.itu = fields[2];
    in.name = fields[3];
    in.low = fields[4];
    in.high = fields[5];
    in.mostProbable = fields[6].find('M') != std::string::npos;
    in.lock = fields[6].find('L') != std::string::npos;
    in.decodeLang = fields[6].find('D') != std::string::npos;
    in.decodeItu = fields[6].find('C') != std::string::npos;
    for (char c : fields[6])
        if (c >= '1' && c <= '5') in.classLimit = c - '0';
    QueryContext ctx{grid,
                     translators,
                     log,
                     directions,
                     summary,
                     [] { return 12 * 3600000LL; },
                     dir.file("dbase.lst")};
    try {
        runQuery(in, ctx);
    } catch (const IntOverflowError &) {
        return 0;  // a limit or a class that does not fit 32 bits: told to the user
    }
    fuzz::require(summary.text().size() <= 255, "the summary is a short text");
    for (char c : fields[7])
        if (c >= '0' && c <= '9') sortResultColumn(grid, directions, c - '0', &quiet);
    for (int row = 0; row < grid.rowCount() && row < 3; ++row) {
        try {
            whenAnalysis(grid, row, in.decodeItu, {translators.reverseItu, translators.cls}, quiet,
                         dir.file("dbase.lst"));
        } catch (const IntOverflowError &) {
        }
    }
    return 0;
}
