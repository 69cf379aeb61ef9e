#include "workbook/zip_builder.hpp"

#include <stdexcept>
#include <zip.h>

namespace velaqua::test {

void write_zip(const std::filesystem::path& path, const ZipParts& parts) {
    int code = 0;
    zip* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (archive == nullptr) {
        throw std::runtime_error("cannot create " + path.string());
    }
    for (const auto& [name, content] : parts) {
        // libzip reads the buffers when the archive is closed; the parts outlive that.
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        if (source == nullptr ||
            zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            throw std::runtime_error("cannot add " + name);
        }
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        throw std::runtime_error("cannot write " + path.string());
    }
}

ZipParts minimal_xlsx(const std::string& sheet_xml, const std::string& shared_strings_xml) {
    const std::string ns =
        R"(xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
        R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")";
    std::string relations =
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)";
    ZipParts parts{
        {"[Content_Types].xml",
         R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)"},
        {"xl/workbook.xml",
         "<workbook " + ns +
             R"(><sheets><sheet name="F1" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {"xl/worksheets/sheet1.xml", sheet_xml},
    };
    if (!shared_strings_xml.empty()) {
        relations +=
            R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)";
        parts.emplace_back("xl/sharedStrings.xml", shared_strings_xml);
    }
    relations += "</Relationships>";
    parts.emplace_back("xl/_rels/workbook.xml.rels", relations);
    return parts;
}

ZipParts minimal_ods(const std::string& content_xml) {
    return {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
            {"content.xml", content_xml}};
}

} // namespace velaqua::test
