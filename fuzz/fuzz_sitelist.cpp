// The transmitter-site readers: any text is read as the publisher's section
// and as sites.lst; what is read writes and reads back as the same list, and
// every place read lies on the globe.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzzinput.h"
#include "places/sitelist.h"

using namespace ondalis;

namespace {

void requireOnTheGlobe(const SiteList &list) {
    for (const TransmitterSite &s : list.sites()) {
        fuzz::require(!s.itu.empty() && s.itu.size() <= 3, "a site has a country code");
        if (s.where)
            fuzz::require(validGeoPoint(s.where->lat, s.where->lon), "places lie on the globe");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const SiteListParse parsed = parsePublisherSites(text);
    fuzz::require(parsed.ok || !parsed.message.empty(), "a refusal says why");
    requireOnTheGlobe(parsed.list);
    const SiteList read = readSiteFileText(text);
    requireOnTheGlobe(read);
    const std::string written = siteFileText(read);
    fuzz::require(siteFileText(readSiteFileText(written)) == written,
                  "sites.lst reads back as written");
    return 0;
}
