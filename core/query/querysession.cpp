#include "query/querysession.h"

namespace ondalis {

QuerySession::QuerySession() {
    setupResultGrid(grid);
}

std::vector<std::string> QuerySession::loadCodeLists(const std::string &dir,
                                                     const TranslatorChoice &which) {
    checkClassTable(dir, log);
    return loadMainTranslators(translators, dir, log, which);
}

QueryContext QuerySession::context() {
    QueryContext ctx{grid,    translators, log,           sortDirections,
                     summary, clock,       std::string(), holdRecords ? &snapshot : nullptr};
    ctx.memory = &memory;
    return ctx;
}

}  // namespace ondalis
