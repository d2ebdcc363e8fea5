#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "render/glyph_fonts.h"
#include "render/output_file.h"
#include "render/page_writer.h"

namespace render {

namespace {

// labels.png, page 2: labels-002.png.
std::filesystem::path numbered_picture_path(const std::filesystem::path& path, int page_number) {
    char number[16];
    std::snprintf(number, sizeof number, "-%03d", page_number);
    std::filesystem::path numbered = path;
    numbered.replace_filename(path.stem().string() + number + path.extension().string());
    return numbered;
}

// Everything drawn is grey: one channel of the drawn page is the picture.
std::vector<std::uint8_t> grey_pixels(cairo_surface_t* surface) {
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<std::uint8_t> grey(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
        for (int x = 0; x < width; ++x)
            grey[std::size_t(y) * width + x] = std::uint8_t(row[x] & 0xFF);
    }
    return grey;
}

// How a page's pixels are stored: as few bits a pixel as hold its grey levels exactly. Black
// and white alone is grey at 1 bit; a few greys (the draft text, the cut lines) are a palette
// of them at 2 or 4 bits; anything else grey at 8 bits.
struct pixel_form {
    int bit_depth = 8;
    bool palette = false;
    std::vector<std::uint8_t> levels;       // the palette's greys, in order
    std::array<std::uint8_t, 256> index{};  // each grey's entry in the palette
};

pixel_form form_for(const std::vector<std::uint8_t>& grey) {
    std::array<bool, 256> used{};
    for (std::uint8_t level : grey)
        used[level] = true;
    pixel_form form;
    for (int level = 0; level < 256; ++level) {
        if (!used[std::size_t(level)]) continue;
        form.index[std::size_t(level)] = std::uint8_t(form.levels.size());
        form.levels.push_back(std::uint8_t(level));
    }
    const bool black_and_white =
        std::all_of(form.levels.begin(), form.levels.end(),
                    [](std::uint8_t level) { return level == 0 || level == 0xFF; });
    if (black_and_white) {
        form.bit_depth = 1;
        form.index[0xFF] = 1;
    } else if (form.levels.size() <= 16) {
        form.palette = true;
        form.bit_depth = form.levels.size() <= 4 ? 2 : 4;
    }
    return form;
}

std::size_t row_bytes_of(int width, int bit_depth) {
    return (std::size_t(width) * std::size_t(bit_depth) + 7) / 8;
}

// Several pixels to a byte, the leftmost in the high bits.
std::vector<std::uint8_t> packed_pixels(const std::vector<std::uint8_t>& grey, int width,
                                        int height, const pixel_form& form) {
    const std::size_t row_bytes = row_bytes_of(width, form.bit_depth);
    const int per_byte = 8 / form.bit_depth;
    std::vector<std::uint8_t> packed(row_bytes * std::size_t(height), 0);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* from = grey.data() + std::size_t(y) * std::size_t(width);
        std::uint8_t* to = packed.data() + std::size_t(y) * row_bytes;
        for (int x = 0; x < width; ++x) {
            const int shift = 8 - form.bit_depth * (x % per_byte + 1);
            to[x / per_byte] |= std::uint8_t(form.index[from[x]] << shift);
        }
    }
    return packed;
}

// The PNG goes into memory, so that a page is compressed once and written whole.
void append_to_memory(png_structp png, png_bytep data, png_size_t length) {
    auto* encoded = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    encoded->insert(encoded->end(), data, data + length);
}

void no_flush(png_structp) {}

// A page of a few greys packed at 1 or 2 bits a pixel is mostly long runs of paper, which the
// fastest level already finds: the pictures come out smaller than a text-to-PostScript pipe
// into Ghostscript makes them, in a fraction of its time. Filtering the rows gains little
// on so few bits and costs time.
constexpr int compression_level = 1;

// The rows in `form` as a PNG; empty when libpng fails.
std::vector<unsigned char> encoded_png(const std::vector<std::uint8_t>& rows, int width, int height,
                                       const pixel_form& form) {
    std::vector<unsigned char> encoded;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return {};
    }
    const std::size_t row_bytes = row_bytes_of(width, form.bit_depth);
    std::vector<png_color> palette;
    for (std::uint8_t level : form.levels)
        palette.push_back({level, level, level});
    std::vector<png_bytep> row_pointers(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        row_pointers[std::size_t(y)] =
            const_cast<png_bytep>(rows.data() + std::size_t(y) * row_bytes);
    // libpng reports its errors by a long jump back here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &encoded, append_to_memory, no_flush);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), form.bit_depth,
                 form.palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (form.palette) png_set_PLTE(png, info, palette.data(), int(palette.size()));
    png_set_compression_level(png, compression_level);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_rows(png, info, row_pointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return encoded;
}

// The page as a PNG of its greys.
std::vector<unsigned char> encoded_page(cairo_surface_t* surface) {
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const std::vector<std::uint8_t> grey = grey_pixels(surface);
    const pixel_form form = form_for(grey);
    if (form.bit_depth == 8) return encoded_png(grey, width, height, form);
    return encoded_png(packed_pixels(grey, width, height, form), width, height, form);
}

class png_writer : public page_writer {
  public:
    png_writer(const std::filesystem::path& path, const page_look& look, int resolution)
        : path_(path), look_(look), scale_(resolution / points_per_inch) {}

    ~png_writer() override {
        if (context_) cairo_destroy(context_);
        if (surface_) cairo_surface_destroy(surface_);
    }

    bool open(std::string& error) {
        // A printer's dots are ink or paper: the pictures draw the glyphs so, without the greys
        // of smoothed edges, which would make them several times larger. Cut lines, thinner than
        // a dot, keep their smoothing so that they show.
        fonts_ = glyph_fonts::load(look_.sheet.column_width, error, false);
        if (!fonts_) return false;
        look_.fonts = fonts_.get();
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24,
                                              int(std::ceil(look_.sheet.width * scale_)),
                                              int(std::ceil(look_.sheet.height * scale_)));
        context_ = cairo_create(surface_);
        cairo_scale(context_, scale_, scale_);
        if (cairo_status(context_) != CAIRO_STATUS_SUCCESS) {
            error = "the page is too large to draw";
            return false;
        }
        return true;
    }

    bool add(const printed_page& page, std::string& error) override {
        // Blank sheets (a run of form feeds) are drawn and compressed once.
        const bool blank = page.glyphs.empty();
        if (!blank || !blank_drawn_ || blank_stock_line_ != page.stock_line) {
            paint_page(context_, page, look_);
            cairo_surface_flush(surface_);
            encoded_ = encoded_page(surface_);
            if (encoded_.empty()) {
                error = "cannot compress page " + std::to_string(page.number);
                return false;
            }
            blank_drawn_ = blank;
            blank_stock_line_ = page.stock_line;
        }
        output_file file(numbered_picture_path(path_, page.number));
        if (!file.open(error)) return false;
        file.write(encoded_.data(), encoded_.size());
        return file.commit(error);
    }

    bool finish(std::string&) override { return true; }

  private:
    std::filesystem::path path_;
    page_look look_;
    std::unique_ptr<glyph_fonts> fonts_;
    double scale_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* context_ = nullptr;
    std::vector<unsigned char> encoded_;  // the last page drawn
    bool blank_drawn_ = false;            // and whether it was blank
    int blank_stock_line_ = 0;
};

}  // namespace

std::unique_ptr<page_writer> make_png_writer(const std::filesystem::path& path,
                                             const page_look& look, int resolution,
                                             std::string& error) {
    auto writer = std::make_unique<png_writer>(path, look, resolution);
    if (!writer->open(error)) return nullptr;
    return writer;
}

}  // namespace render
