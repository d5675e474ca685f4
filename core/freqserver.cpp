#include "freqserver.h"

#include "diaglog.h"
#include "query.h"
#include "routines2.h"

FreqRequest parserequest(std::string_view received) {
    FreqRequest req;
    std::string rest(received.substr(0, kShortText));
    req.frequency = extractfield(rest, '/');
    req.marker = std::move(rest);
    req.front = req.marker != "I";
    return req;
}

std::string makereply(std::string_view summary) {
    if (summary.empty()) return std::string(kNoStationFound);
    return std::string(summary.substr(0, summary.size() - 1));
}

std::string tuningmessage(std::string_view freqcell) {
    std::string freq(freqcell);
    if (const auto p = freq.find(','); p != std::string::npos) freq[p] = '.';
    return "f:" + freq + "00";
}

FreqReply handlerequest(std::string_view received, QueryInputs &in, QueryContext &ctx,
                        double zoneOffset) {
    const FreqRequest req = parserequest(received);
    FreqReply out;
    out.front = req.front;
    try {
        valint(req.frequency);
    } catch (const IntOverflowError &) {
        ctx.log.write("frequenza non valida: " + req.frequency);
        out.reply = std::string(kNoStationFound);
        return out;
    }
    in.low = req.frequency;
    in.high = req.frequency;
    setTimeToNow(in, zoneOffset, ctx.clock);
    out.query = startsearch(in, ctx);
    out.queried = true;
    out.databaseMissing = out.query.databaseMissing;
    out.reply = makereply(ctx.summary.text());
    return out;
}
