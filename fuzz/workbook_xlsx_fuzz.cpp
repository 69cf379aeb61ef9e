// .xlsx files come from laboratories and colleagues: the zip container, the workbook, the
// relations, the shared strings, the styles and the sheets must never crash the reader.
// The seeds are stored (uncompressed) packages, so mutations reach the XML.
#include "workbook_fuzz_common.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    velaqua::fuzz::read_workbook(data, size, "fuzz.xlsx");
    return 0;
}
