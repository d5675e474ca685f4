// The band file: any file reads, the band table loads it, and what the band
// window writes reads back as the same bands.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzzinput.h"
#include "station/bandfile.h"

using namespace ondalis;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    const fuzz::ScratchDir &dir = fuzz::ScratchDir::instance();
    dir.write("bands.ini", std::string_view(reinterpret_cast<const char *>(data), size));
    const auto bands = readBandFile(dir.file("bands.ini"));
    fuzz::require(bands.has_value(), "a band file that exists opens");
    BandTable table;
    table.load(*bands);
    fuzz::require(table.size() == bands->size() + 1, "the table ends with the new-band row");
    for (std::size_t row = 0; row < table.size(); ++row)
        for (int col = 0; col < 3; ++col)
            fuzz::require(table.cell(col, row).size() <= 255, "cells are short texts");

    writeBandFile(dir.file("bands2.ini"), *bands);
    const auto again = readBandFile(dir.file("bands2.ini"));
    fuzz::require(again.has_value(), "the written file opens");
    // The written file leaves out the empty rows at the end.
    std::vector<Band> kept = *bands;
    while (!kept.empty() && kept.back().empty()) kept.pop_back();
    fuzz::require(*again == kept, "the bands read back as written");
    return 0;
}
