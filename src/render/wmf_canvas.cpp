// Windows metafile writer with the placeable header (the "Aldus" header that gives the picture
// its size), built in memory by libUEMF like the EMF writer. Coordinates are 16-bit; texts are
// written in Windows-1252 with "?" for characters it lacks.

#include "base/text_codec.hpp"
#include "diagrams/common/font_metrics.hpp"
#include "render/metafile_writers.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <uwmf.h>

namespace velaqua::render {

namespace {

// WMF object indices start at 0, so libUEMF marks "no object" with all bits set.
constexpr uint32_t no_handle = 0xFFFFFFFF;

// Bytes of the placeable header that precedes the standard header.
constexpr std::size_t placeable_size = 22;

int16_t clamp16(int v) {
    return static_cast<int16_t>(std::clamp(v, -32767, 32767));
}

U_POINT16 to_point(Point p) {
    return point16_set(clamp16(p.x), clamp16(p.y));
}

U_RECT16 to_rect(const Rect& r) {
    U_RECT16 rect;
    rect.left = clamp16(r.left);
    rect.top = clamp16(r.top);
    rect.right = clamp16(r.right);
    rect.bottom = clamp16(r.bottom);
    return rect;
}

U_COLORREF to_colorref(Rgb c) {
    return colorref3_set(c.r, c.g, c.b);
}

std::string utf8_of(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

char cp1252_of(char32_t c) {
    const std::optional<std::string> encoded = utf8_to_cp1252(utf8_of(c));
    return (encoded && encoded->size() == 1 && (*encoded)[0] != '\0') ? (*encoded)[0] : '?';
}

class WmfCanvas final : public MetafileCanvas {
public:
    WmfCanvas(int width, int height) {
        if (wmf_start("/dev/null", 1 << 16, 1 << 16, &wt_) != 0 ||
            wmf_htable_create(128, 128, &wht_) != 0) {
            failed_ = true;
            return;
        }
        const int w = std::clamp(width, 1, 32767);
        const int h = std::clamp(height, 1, 32767);
        U_PAIRF* inches = U_PAIRF_set(static_cast<float>(w) / 96.0F, static_cast<float>(h) / 96.0F);
        char* header = U_WMRHEADER_set(inches, 96);
        std::free(inches);
        if (header == nullptr ||
            wmf_header_append(reinterpret_cast<U_METARECORD*>(header), wt_, U_REC_FREE) != 0) {
            failed_ = true;
            return;
        }
        append(
            U_WMRSETWINDOWEXT_set(point16_set(static_cast<int16_t>(w), static_cast<int16_t>(h))));
        append(U_WMRSETWINDOWORG_set(point16_set(0, 0)));
        append(U_WMRSETMAPMODE_set(U_MM_ANISOTROPIC));
        append(U_WMRSETBKMODE_set(U_TRANSPARENT));
        append(U_WMRSETPOLYFILLMODE_set(U_ALTERNATE));
    }

    ~WmfCanvas() override {
        if (wt_ != nullptr) {
            wmf_free(&wt_);
        }
        if (wht_ != nullptr) {
            wmf_htable_free(&wht_);
        }
    }

    WmfCanvas(const WmfCanvas&) = delete;
    WmfCanvas& operator=(const WmfCanvas&) = delete;

    void line(Point from, Point to) override {
        sync({pen(), brush(), pen().mode});
        append(U_WMRMOVETO_set(to_point(from)));
        append(U_WMRLINETO_set(to_point(to)));
    }

    void polyline(std::span<const Point> points) override {
        if (points.size() < 2) {
            return;
        }
        sync({pen(), brush(), pen().mode});
        const std::vector<U_POINT16> pts = convert(points);
        append(U_WMRPOLYLINE_set(static_cast<uint16_t>(pts.size()), pts.data()));
    }

    void polygon(std::span<const Point> points) override {
        if (points.size() < 2) {
            return;
        }
        sync({pen(), brush(), pen().mode});
        const std::vector<U_POINT16> pts = convert(points);
        append(U_WMRPOLYGON_set(static_cast<uint16_t>(pts.size()), pts.data()));
    }

    void ellipse(const Rect& box) override {
        sync({pen(), brush(), pen().mode});
        append(U_WMRELLIPSE_set(to_rect(box)));
    }

    void rectangle(const Rect& box) override {
        sync({pen(), brush(), pen().mode});
        append(U_WMRRECTANGLE_set(to_rect(box)));
    }

    void fill_rectangle(const Rect& box, Rgb colour) override {
        sync({std::nullopt, Brush::solid(colour), PenMode::copy});
        U_RECT16 rect = to_rect(box);
        rect.right = clamp16(rect.right + 1);
        rect.bottom = clamp16(rect.bottom + 1);
        append(U_WMRRECTANGLE_set(rect));
    }

    void text(Point at, std::string_view text, const TextStyle& style) override {
        const std::u32string chars = code_points(text);
        if (chars.empty()) {
            return;
        }
        Point reference = at;
        const unsigned align = gdi_text_align(style, reference);
        sync_text({style.font, style.angle, style.colour, style.opaque, style.background, align});
        const std::vector<int> advances = avances_caracteres(text, style.font);
        // A record holds at most 32767 bytes of text.
        const std::size_t count = std::min<std::size_t>(chars.size(), 8000);
        std::string bytes;
        std::vector<int16_t> dx;
        for (std::size_t i = 0; i < count; ++i) {
            bytes += cp1252_of(chars[i]);
            dx.push_back(clamp16(advances[i]));
        }
        U_RECT16 none{0, 0, 0, 0};
        append(U_WMREXTTEXTOUT_set(to_point(reference), static_cast<int16_t>(bytes.size()), 0,
                                   bytes.c_str(), dx.data(), none));
    }

    std::vector<unsigned char> terminer() override {
        if (finished_) {
            return {};
        }
        finished_ = true;
        for (uint32_t* handle : {&pen_, &brush_, &font_}) {
            if (*handle != no_handle) {
                append(wdeleteobject_set(handle, wht_));
            }
        }
        append(U_WMREOF_set());
        if (failed_ || wmf_finish(wt_) != 0) {
            return {};
        }
        std::vector<unsigned char> bytes(reinterpret_cast<unsigned char*>(wt_->buf),
                                         reinterpret_cast<unsigned char*>(wt_->buf) + wt_->used);
        // The header's size counts the words of the metafile proper; libUEMF also counts the
        // placeable header in front of it, which strict readers reject.
        const std::uint32_t words = static_cast<std::uint32_t>((bytes.size() - placeable_size) / 2);
        std::memcpy(bytes.data() + placeable_size + 6, &words, sizeof words);
        // libUEMF counts the objects in a process-wide variable that a second metafile started
        // meanwhile would reset; the handles this canvas used give the count itself.
        const auto objects = static_cast<std::uint16_t>(std::min<uint32_t>(object_slots_, 65535));
        std::memcpy(bytes.data() + placeable_size + 10, &objects, sizeof objects);
        return bytes;
    }

private:
    static std::vector<U_POINT16> convert(std::span<const Point> points) {
        std::vector<U_POINT16> pts;
        const std::size_t count = std::min<std::size_t>(points.size(), 8000);
        pts.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            pts.push_back(to_point(points[i]));
        }
        return pts;
    }

    void append(char* record) {
        if (record == nullptr || wt_ == nullptr || failed_) {
            std::free(record);
            failed_ = true;
            return;
        }
        if (wmf_append(reinterpret_cast<U_METARECORD*>(record), wt_, U_REC_FREE) != 0) {
            failed_ = true;
        }
    }

    void replace(uint32_t& handle, uint32_t created, char* create_record) {
        object_slots_ = std::max(object_slots_, created + 1);
        append(create_record);
        append(wselectobject_set(created, wht_));
        if (handle != no_handle) {
            append(wdeleteobject_set(&handle, wht_));
        }
        handle = created;
    }

    void sync(const GdiState& wanted) {
        if (failed_) {
            return;
        }
        if (!state_ || state_->pen != wanted.pen) {
            const U_PEN gdi_pen =
                wanted.pen
                    ? U_PEN_set(static_cast<uint16_t>(gdi_pen_style(wanted.pen->style)),
                                static_cast<uint16_t>(std::clamp(wanted.pen->width, 0, 32767)),
                                to_colorref(wanted.pen->colour))
                    : U_PEN_set(U_PS_NULL, 0, colorref3_set(0, 0, 0));
            uint32_t created = 0;
            char* record = wcreatepenindirect_set(&created, wht_, gdi_pen);
            replace(pen_, created, record);
        }
        if (!state_ || state_->brush != wanted.brush) {
            const U_WLOGBRUSH logbrush =
                U_WLOGBRUSH_set(wanted.brush.style == BrushStyle::solid ? U_BS_SOLID : U_BS_NULL,
                                to_colorref(wanted.brush.colour), 0);
            uint32_t created = 0;
            char* record = wcreatebrushindirect_set(&created, wht_, logbrush);
            replace(brush_, created, record);
        }
        if (!state_ || state_->mode != wanted.mode) {
            append(U_WMRSETROP2_set(static_cast<uint16_t>(gdi_rop2(wanted.mode))));
        }
        state_ = wanted;
    }

    void sync_text(const GdiText& wanted) {
        if (failed_) {
            return;
        }
        if (!text_ || text_->font != wanted.font || text_->angle != wanted.angle) {
            std::string face = wanted.font.face.substr(0, U_LF_FACESIZE - 1);
            U_FONT* font = U_FONT_set(clamp16(wanted.font.height), 0,
                                      static_cast<int16_t>(wanted.angle % 3600),
                                      static_cast<int16_t>(wanted.angle % 3600),
                                      wanted.font.bold ? U_FW_BOLD : U_FW_NORMAL, 0, 0, 0,
                                      U_ANSI_CHARSET, U_OUT_TT_PRECIS, U_CLIP_DEFAULT_PRECIS,
                                      U_PROOF_QUALITY, U_DEFAULT_PITCH | U_FF_SWISS, face.data());
            uint32_t created = 0;
            char* record =
                font != nullptr ? wcreatefontindirect_set(&created, wht_, font) : nullptr;
            std::free(font);
            replace(font_, created, record);
        }
        if (!text_ || text_->colour != wanted.colour) {
            append(U_WMRSETTEXTCOLOR_set(to_colorref(wanted.colour)));
        }
        if (!text_ || text_->opaque != wanted.opaque) {
            append(U_WMRSETBKMODE_set(wanted.opaque ? U_OPAQUE : U_TRANSPARENT));
        }
        if (!text_ || text_->background != wanted.background) {
            append(U_WMRSETBKCOLOR_set(to_colorref(wanted.background)));
        }
        if (!text_ || text_->align != wanted.align) {
            append(U_WMRSETTEXTALIGN_set(static_cast<uint16_t>(wanted.align)));
        }
        text_ = wanted;
    }

    WMFTRACK* wt_ = nullptr;
    WMFHANDLES* wht_ = nullptr;
    std::optional<GdiState> state_;
    std::optional<GdiText> text_;
    uint32_t pen_ = no_handle;
    uint32_t brush_ = no_handle;
    uint32_t font_ = no_handle;
    uint32_t object_slots_ = 0;
    bool failed_ = false;
    bool finished_ = false;
};

} // namespace

std::unique_ptr<MetafileCanvas> creer_wmf(int width, int height) {
    return std::make_unique<WmfCanvas>(width, height);
}

} // namespace velaqua::render
