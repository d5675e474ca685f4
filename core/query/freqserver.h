// The frequency server's protocol, without sockets: a peer (a receiver-control
// program) sends the frequency it is tuned to as plain text, "6070" or
// "6070/I"; the program lists what is on the air there now and answers with the
// query summary. Both directions carry 8-bit text with no length prefix and no
// line end; everything one read delivers is one request.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "query/query.h"

namespace ondalis {

inline constexpr std::string_view kNoStationFound = "- No Station Found -";

struct FreqRequest {
    std::string frequency;  // the text before the first "/" (all of it without one)
    std::string marker;     // the text after it
    bool front = true;      // bring the window to the front: the marker is not exactly "I"
    // The frequency read as a whole number (leading blanks skipped, up to the
    // first character that is not a digit); empty when it does not fit 32 bits.
    std::optional<int32_t> khz;
};

// Splits a request (its first 255 characters) at the first "/" and reads its
// frequency.
FreqRequest parseRequest(std::string_view received);

// The reply to a request whose frequency does not fit 32 bits, which runs no
// query: "- No Station Found -", logged as "frequenza non valida: " + the
// frequency text.
std::string refuseUnfitRequest(const FreqRequest &request, DiagLog &log);

// The reply made from the query summary: "- No Station Found -" when it is
// empty, else the summary less its last character.
std::string makeReply(std::string_view summary);

// The message sent to the peer on a double click of a result row: "f:" + the
// "Freq." cell with its first comma turned into a point + "00".
std::string tuningMessage(std::string_view freqcell);

struct FreqReply {
    std::string reply;             // what goes back on the connection
    bool front = true;             // the request asks for the window
    bool queried = false;          // the "Now" query ran
    bool databaseMissing = false;  // the query found no database
    QueryResult query;             // what the query gave, when it ran
    std::string failure;           // the query failed: why (empty when it did not)
};

// One request end to end: parse it, put the frequency into the low and high
// limits of the inputs, run "Now" (the time field becomes the current UTC time,
// then the query) and make the reply from the summary. A frequency that does
// not fit a 32-bit integer runs no query: it is logged
// ("frequenza non valida: " + the frequency text) and answered
// "- No Station Found -". A query that fails (a database that cannot be read,
// a class table value that does not fit an integer) is answered
// "- No Station Found -" too, with the reason in failure and in the log
// ("richiesta non riuscita: " + the frequency text + ": " + the reason). Without
// a station database the query's summary is "No data!  "; the request is
// answered "- No Station Found -" and logged ("richiesta senza database: " +
// the frequency text): a peer never opens a window, only the user's commands
// lead to a schedule file. Never raises for what a peer sends or a damaged file holds.
FreqReply handleRequest(const FreqRequest &request, QueryInputs &in, QueryContext &ctx,
                        double zoneOffset);
// The same for a request as received.
FreqReply handleRequest(std::string_view received, QueryInputs &in, QueryContext &ctx,
                        double zoneOffset);

}  // namespace ondalis
