// Enhanced metafile writer. The drawing is built in memory by libUEMF (its file handle goes to
// the null device) and the finished bytes are handed back, so that the caller writes the file
// atomically.

#include "diagrams/common/font_metrics.hpp"
#include "render/metafile_writers.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <uemf.h>

namespace velaqua::render {

namespace {

// Coordinates far outside any drawing are clamped so that absurd option values cannot
// overflow the 32-bit fields.
constexpr int coordinate_limit = 1 << 27;

int clamp_coordinate(int v) {
    return std::clamp(v, -coordinate_limit, coordinate_limit);
}

U_POINTL to_point(Point p) {
    return point32_set(clamp_coordinate(p.x), clamp_coordinate(p.y));
}

U_RECTL to_rect(const Rect& r) {
    U_RECTL rect;
    rect.left = clamp_coordinate(r.left);
    rect.top = clamp_coordinate(r.top);
    rect.right = clamp_coordinate(r.right);
    rect.bottom = clamp_coordinate(r.bottom);
    return rect;
}

U_RECTL no_bounds() {
    U_RECTL rect;
    rect.left = 0;
    rect.top = 0;
    rect.right = -1;
    rect.bottom = -1;
    return rect;
}

U_RECTL bounds_of(const std::vector<U_POINTL>& points) {
    if (points.empty()) {
        return no_bounds();
    }
    U_RECTL rect{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const U_POINTL& p : points) {
        rect.left = std::min(rect.left, p.x);
        rect.top = std::min(rect.top, p.y);
        rect.right = std::max(rect.right, p.x);
        rect.bottom = std::max(rect.bottom, p.y);
    }
    return rect;
}

U_COLORREF to_colorref(Rgb c) {
    return colorref3_set(c.r, c.g, c.b);
}

std::vector<uint16_t> utf16(std::u32string_view text) {
    std::vector<uint16_t> units;
    for (char32_t c : text) {
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            c = 0xFFFD;
        }
        if (c >= 0x10000) {
            c -= 0x10000;
            units.push_back(static_cast<uint16_t>(0xD800 + (c >> 10)));
            units.push_back(static_cast<uint16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            units.push_back(static_cast<uint16_t>(c));
        }
    }
    return units;
}

class EmfCanvas final : public MetafileCanvas {
public:
    EmfCanvas(int width, int height, const std::string& description) {
        if (emf_start("/dev/null", 1 << 16, 1 << 16, &et_) != 0 ||
            emf_htable_create(128, 128, &eht_) != 0) {
            failed_ = true;
            return;
        }
        const int w = std::clamp(width, 1, coordinate_limit);
        const int h = std::clamp(height, 1, coordinate_limit);
        // A 96 pixels-per-inch reference device: one logical unit is one pixel of the drawing.
        const U_RECTL bounds = rectl_set(point32_set(0, 0), point32_set(w - 1, h - 1));
        const U_RECTL frame =
            rectl_set(point32_set(0, 0), point32_set(static_cast<int32_t>(w * 2540LL / 96 - 1),
                                                     static_cast<int32_t>(h * 2540LL / 96 - 1)));
        std::vector<uint16_t> text = utf16(code_points("Velaqua"));
        text.push_back(0);
        const std::vector<uint16_t> second = utf16(code_points(description));
        text.insert(text.end(), second.begin(), second.end());
        text.push_back(0);
        append(U_EMRHEADER_set(bounds, frame, nullptr, static_cast<U_CBSTR>(text.size()),
                               text.data(), sizel_set(1920, 1080), sizel_set(508, 286), 0));
        append(U_EMRSETMAPMODE_set(U_MM_TEXT));
        append(U_EMRSETBKMODE_set(U_TRANSPARENT));
        append(U_EMRSETPOLYFILLMODE_set(U_ALTERNATE));
    }

    ~EmfCanvas() override {
        if (et_ != nullptr) {
            emf_free(&et_);
        }
        if (eht_ != nullptr) {
            emf_htable_free(&eht_);
        }
    }

    EmfCanvas(const EmfCanvas&) = delete;
    EmfCanvas& operator=(const EmfCanvas&) = delete;

    void line(Point from, Point to) override {
        sync({pen(), brush(), pen().mode});
        append(U_EMRMOVETOEX_set(to_point(from)));
        append(U_EMRLINETO_set(to_point(to)));
    }

    void polyline(std::span<const Point> points) override {
        if (points.size() < 2) {
            return;
        }
        sync({pen(), brush(), pen().mode});
        const std::vector<U_POINTL> pts = convert(points);
        append(U_EMRPOLYLINE_set(bounds_of(pts), static_cast<uint32_t>(pts.size()), pts.data()));
    }

    void polygon(std::span<const Point> points) override {
        if (points.size() < 2) {
            return;
        }
        sync({pen(), brush(), pen().mode});
        const std::vector<U_POINTL> pts = convert(points);
        append(U_EMRPOLYGON_set(bounds_of(pts), static_cast<uint32_t>(pts.size()), pts.data()));
    }

    void ellipse(const Rect& box) override {
        sync({pen(), brush(), pen().mode});
        append(U_EMRELLIPSE_set(to_rect(box)));
    }

    void rectangle(const Rect& box) override {
        sync({pen(), brush(), pen().mode});
        append(U_EMRRECTANGLE_set(to_rect(box)));
    }

    void fill_rectangle(const Rect& box, Rgb colour) override {
        sync({std::nullopt, Brush::solid(colour), PenMode::copy});
        // Without a pen GDI leaves out the right and bottom edges; one more covers the box.
        U_RECTL rect = to_rect(box);
        ++rect.right;
        ++rect.bottom;
        append(U_EMRRECTANGLE_set(rect));
    }

    void text(Point at, std::string_view text, const TextStyle& style) override {
        const std::u32string chars = code_points(text);
        if (chars.empty()) {
            return;
        }
        Point reference = at;
        const unsigned align = gdi_text_align(style, reference);
        sync_text({style.font, style.angle, style.colour, style.opaque, style.background, align});

        // Character spacing from the Arial advances, per UTF-16 unit.
        const std::vector<int> advances = avances_caracteres(text, style.font);
        std::vector<uint16_t> units;
        std::vector<uint32_t> dx;
        for (std::size_t i = 0; i < chars.size(); ++i) {
            const std::vector<uint16_t> encoded = utf16(std::u32string_view(&chars[i], 1));
            for (std::size_t k = 0; k < encoded.size(); ++k) {
                units.push_back(encoded[k]);
                dx.push_back(k == 0 ? static_cast<uint32_t>(std::max(advances[i], 0)) : 0);
            }
        }
        char* emrtext = emrtext_set(to_point(reference), static_cast<U_NUM_STR>(units.size()), 2,
                                    units.data(), 0, no_bounds(), dx.data());
        if (emrtext == nullptr) {
            failed_ = true;
            return;
        }
        append(U_EMREXTTEXTOUTW_set(no_bounds(), U_GM_COMPATIBLE, 1.0F, 1.0F,
                                    reinterpret_cast<PU_EMRTEXT>(emrtext)));
        std::free(emrtext);
    }

    std::vector<unsigned char> terminer() override {
        if (finished_) {
            return {};
        }
        finished_ = true;
        for (uint32_t* handle : {&pen_, &brush_, &font_}) {
            if (*handle != 0) {
                append(deleteobject_set(handle, eht_));
            }
        }
        if (!failed_) {
            append(U_EMREOF_set(0, nullptr, et_));
        }
        if (failed_ || emf_finish(et_, eht_) != 0) {
            return {};
        }
        return {reinterpret_cast<unsigned char*>(et_->buf),
                reinterpret_cast<unsigned char*>(et_->buf) + et_->used};
    }

private:
    static std::vector<U_POINTL> convert(std::span<const Point> points) {
        std::vector<U_POINTL> pts;
        pts.reserve(points.size());
        for (const Point& p : points) {
            pts.push_back(to_point(p));
        }
        return pts;
    }

    void append(char* record) {
        if (record == nullptr || et_ == nullptr || failed_) {
            std::free(record);
            failed_ = true;
            return;
        }
        if (emf_append(reinterpret_cast<U_ENHMETARECORD*>(record), et_, U_REC_FREE) != 0) {
            failed_ = true;
        }
    }

    // Selects a new object in place of `handle` and deletes the old one.
    void replace(uint32_t& handle, uint32_t created, char* create_record) {
        append(create_record);
        append(selectobject_set(created, eht_));
        if (handle != 0) {
            append(deleteobject_set(&handle, eht_));
        }
        handle = created;
    }

    void sync(const GdiState& wanted) {
        if (failed_) {
            return;
        }
        if (!state_ || state_->pen != wanted.pen) {
            const U_LOGPEN logpen =
                wanted.pen ? logpen_set(gdi_pen_style(wanted.pen->style),
                                        point32_set(std::clamp(wanted.pen->width, 0, 1 << 16), 0),
                                        to_colorref(wanted.pen->colour))
                           : logpen_set(U_PS_NULL, point32_set(0, 0), colorref3_set(0, 0, 0));
            uint32_t created = 0;
            char* record = createpen_set(&created, eht_, logpen);
            replace(pen_, created, record);
        }
        if (!state_ || state_->brush != wanted.brush) {
            const U_LOGBRUSH logbrush =
                logbrush_set(wanted.brush.style == BrushStyle::solid ? U_BS_SOLID : U_BS_NULL,
                             to_colorref(wanted.brush.colour), 0);
            uint32_t created = 0;
            char* record = createbrushindirect_set(&created, eht_, logbrush);
            replace(brush_, created, record);
        }
        if (!state_ || state_->mode != wanted.mode) {
            append(U_EMRSETROP2_set(gdi_rop2(wanted.mode)));
        }
        state_ = wanted;
    }

    void sync_text(const GdiText& wanted) {
        if (failed_) {
            return;
        }
        if (!text_ || text_->font != wanted.font || text_->angle != wanted.angle) {
            std::vector<uint16_t> face = utf16(code_points(wanted.font.face));
            face.resize(U_LF_FACESIZE - 1);
            face.push_back(0);
            std::vector<uint16_t> style = utf16(code_points(wanted.font.bold ? "Bold" : "Regular"));
            style.push_back(0);
            const U_LOGFONT logfont =
                logfont_set(std::clamp(wanted.font.height, 0, 1 << 20), 0, wanted.angle % 3600,
                            wanted.angle % 3600, wanted.font.bold ? U_FW_BOLD : U_FW_NORMAL, 0, 0,
                            0, U_DEFAULT_CHARSET, U_OUT_TT_PRECIS, U_CLIP_DEFAULT_PRECIS,
                            U_PROOF_QUALITY, U_DEFAULT_PITCH | U_FF_SWISS, face.data());
            U_PANOSE panose;
            std::memset(&panose, 1, sizeof panose);
            const U_LOGFONT_PANOSE full =
                logfont_panose_set(logfont, face.data(), style.data(), 0, panose);
            uint32_t created = 0;
            char* record = extcreatefontindirectw_set(&created, eht_, nullptr,
                                                      reinterpret_cast<const char*>(&full));
            replace(font_, created, record);
        }
        if (!text_ || text_->colour != wanted.colour) {
            append(U_EMRSETTEXTCOLOR_set(to_colorref(wanted.colour)));
        }
        if (!text_ || text_->opaque != wanted.opaque) {
            append(U_EMRSETBKMODE_set(wanted.opaque ? U_OPAQUE : U_TRANSPARENT));
        }
        if (!text_ || text_->background != wanted.background) {
            append(U_EMRSETBKCOLOR_set(to_colorref(wanted.background)));
        }
        if (!text_ || text_->align != wanted.align) {
            append(U_EMRSETTEXTALIGN_set(wanted.align));
        }
        text_ = wanted;
    }

    EMFTRACK* et_ = nullptr;
    EMFHANDLES* eht_ = nullptr;
    std::optional<GdiState> state_;
    std::optional<GdiText> text_;
    uint32_t pen_ = 0;
    uint32_t brush_ = 0;
    uint32_t font_ = 0;
    bool failed_ = false;
    bool finished_ = false;
};

} // namespace

std::unique_ptr<MetafileCanvas> creer_emf(int width, int height, const std::string& description) {
    return std::make_unique<EmfCanvas>(width, height, description);
}

} // namespace velaqua::render
