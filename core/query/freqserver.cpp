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
    req.khz = parseInt32(req.frequency);
    return req;
}

std::string refuseUnfitRequest(const FreqRequest &request, DiagLog &log) {
    log.write("frequenza non valida: " + request.frequency);
    return std::string(kNoStationFound);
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
    return handleRequest(parseRequest(received), in, ctx, zoneOffset);
}

FreqReply handleRequest(const FreqRequest &req, QueryInputs &in, QueryContext &ctx,
                        double zoneOffset) {
    FreqReply out;
    out.front = req.front;
    if (!req.khz) {
        out.reply = refuseUnfitRequest(req, ctx.log);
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
    if (out.databaseMissing) {
        // A peer cannot be led to a schedule file: only the user is.
        ctx.log.write("richiesta senza database: " + req.frequency);
        out.reply = std::string(kNoStationFound);
        return out;
    }
    out.reply = makeReply(ctx.summary.text());
    return out;
}

}  // namespace ondalis
