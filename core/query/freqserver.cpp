#include "query/freqserver.h"

#include "base/diaglog.h"
#include "base/numbertext.h"
#include "base/textroutines.h"
#include "query/query.h"

namespace ondalis {

FreqRequest parseRequest(std::string_view received) {
    FreqRequest req;
    std::string rest(received.substr(0, kShortText));
    req.frequency = extractField(rest, '/');
    req.marker = std::move(rest);
    req.front = req.marker != "I";
    return req;
}

std::string makeReply(std::string_view summary) {
    if (summary.empty()) return std::string(kNoStationFound);
    return std::string(summary.substr(0, summary.size() - 1));
}

std::string tuningMessage(std::string_view freqcell) {
    std::string freq(freqcell);
    if (const auto p = freq.find(','); p != std::string::npos) freq[p] = '.';
    return "f:" + freq + "00";
}

FreqReply handleRequest(std::string_view received, QueryInputs &in, QueryContext &ctx,
                        double zoneOffset) {
    const FreqRequest req = parseRequest(received);
    FreqReply out;
    out.front = req.front;
    if (!parseInt32(req.frequency)) {
        ctx.log.write("frequenza non valida: " + req.frequency);
        out.reply = std::string(kNoStationFound);
        return out;
    }
    in.low = req.frequency;
    in.high = req.frequency;
    setTimeToNow(in, zoneOffset, ctx.clock);
    try {
        out.query = runQuery(in, ctx);
    } catch (const std::exception &e) {
        out.failure = e.what();
        ctx.log.write("richiesta non riuscita: " + req.frequency + ": " + out.failure);
        out.reply = std::string(kNoStationFound);
        return out;
    }
    out.queried = true;
    out.databaseMissing = out.query.databaseMissing;
    out.reply = makeReply(ctx.summary.text());
    return out;
}

}  // namespace ondalis
