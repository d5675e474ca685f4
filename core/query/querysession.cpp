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
    return QueryContext{grid,    translators, log,           sortDirections,
                        summary, clock,       std::string(), holdRecords ? &snapshot : nullptr};
}

}  // namespace ondalis
