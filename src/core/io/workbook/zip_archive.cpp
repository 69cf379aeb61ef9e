#include "io/workbook/zip_archive.hpp"

#include <array>
#include <zip.h>

namespace velaqua {
namespace {

std::string zip_error_text(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

std::string part_name(std::string_view name) {
    while (!name.empty() && name.front() == '/') {
        name.remove_prefix(1);
    }
    return std::string(name);
}

} // namespace

std::unique_ptr<ZipArchive> ZipArchive::open_file(const std::filesystem::path& path,
                                                  std::string& error) {
    int code = 0;
    zip* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (archive == nullptr) {
        error = zip_error_text(code);
        return nullptr;
    }
    return std::unique_ptr<ZipArchive>(new ZipArchive(archive));
}

std::unique_ptr<ZipArchive> ZipArchive::open_memory(std::span<const std::uint8_t> bytes,
                                                    std::string& error) {
    zip_error_t zerror;
    zip_error_init(&zerror);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zerror);
    if (source == nullptr) {
        error = zip_error_strerror(&zerror);
        zip_error_fini(&zerror);
        return nullptr;
    }
    zip* archive = zip_open_from_source(source, ZIP_RDONLY, &zerror);
    if (archive == nullptr) {
        error = zip_error_strerror(&zerror);
        zip_error_fini(&zerror);
        zip_source_free(source);
        return nullptr;
    }
    zip_error_fini(&zerror);
    return std::unique_ptr<ZipArchive>(new ZipArchive(archive));
}

ZipArchive::~ZipArchive() {
    zip_discard(archive_);
}

bool ZipArchive::has(std::string_view name) const {
    return zip_name_locate(archive_, part_name(name).c_str(), ZIP_FL_NOCASE) >= 0;
}

bool ZipArchive::stream(std::string_view name, std::size_t max_bytes,
                        const std::function<bool(std::string_view)>& sink,
                        std::string& error) const {
    const std::string entry = part_name(name);
    const zip_int64_t index = zip_name_locate(archive_, entry.c_str(), ZIP_FL_NOCASE);
    if (index < 0) {
        error = "partie " + entry + " absente";
        return false;
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) == 0) {
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0U &&
            stat.encryption_method != ZIP_EM_NONE) {
            error = "mot de passe";
            return false;
        }
        if ((stat.valid & ZIP_STAT_SIZE) != 0U && stat.size > max_bytes) {
            error = "partie " + entry + " de " + std::to_string(stat.size) +
                    " octets, au-delà de " + std::to_string(max_bytes);
            return false;
        }
    }
    zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
    if (file == nullptr) {
        error = "partie " + entry + " illisible : " + zip_strerror(archive_);
        return false;
    }
    std::array<char, 1U << 16U> buffer{};
    std::size_t total = 0;
    bool ok = true;
    for (;;) {
        const zip_int64_t n = zip_fread(file, buffer.data(), buffer.size());
        if (n < 0) {
            error = "partie " + entry + " endommagée : " + zip_file_strerror(file);
            ok = false;
            break;
        }
        if (n == 0) {
            break;
        }
        total += static_cast<std::size_t>(n);
        // The size in the directory may lie; the cap holds on what really comes out.
        if (total > max_bytes) {
            error = "partie " + entry + " au-delà de " + std::to_string(max_bytes) + " octets";
            ok = false;
            break;
        }
        if (!sink(std::string_view(buffer.data(), static_cast<std::size_t>(n)))) {
            ok = false;
            break;
        }
    }
    zip_fclose(file);
    return ok;
}

bool ZipArchive::read(std::string_view name, std::size_t max_bytes, std::string& out,
                      std::string& error) const {
    out.clear();
    return stream(
        name, max_bytes,
        [&out](std::string_view chunk) {
            out.append(chunk);
            return true;
        },
        error);
}

} // namespace velaqua
