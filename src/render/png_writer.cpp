#include <png.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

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

// A grey PNG of the page, compressed for speed: a job of hundreds of pages is written in
// seconds.
std::vector<unsigned char> encoded_png(cairo_surface_t* surface) {
    std::vector<std::uint8_t> grey = grey_pixels(surface);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(cairo_image_surface_get_width(surface));
    image.height = png_uint_32(cairo_image_surface_get_height(surface));
    image.format = PNG_FORMAT_GRAY;
    image.flags = PNG_IMAGE_FLAG_FAST;
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(image, size, 0, grey.data(), 0, nullptr)) return {};
    std::vector<unsigned char> encoded(size);
    if (!png_image_write_to_memory(&image, encoded.data(), &size, 0, grey.data(), 0, nullptr)) {
        return {};
    }
    encoded.resize(size);
    return encoded;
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
            encoded_ = encoded_png(surface_);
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
