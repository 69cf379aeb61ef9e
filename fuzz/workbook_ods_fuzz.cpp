// .ods files: the manifest and content.xml with repeated rows and cells, spans and notes
// must never crash the reader nor make it expand a repeat without bound.
// The seeds are stored (uncompressed) packages, so mutations reach the XML.
#include "workbook_fuzz_common.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    velaqua::fuzz::read_workbook(data, size, "fuzz.ods");
    return 0;
}
