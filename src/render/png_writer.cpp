#include <cmath>
#include <cstdio>

#include "render/output_file.h"
#include "render/page_writer.h"

namespace render {

namespace {

constexpr double points_per_inch = 72;

cairo_status_t write_to_output(void* closure, const unsigned char* data, unsigned int length) {
    return static_cast<output_file*>(closure)->write(data, length) ? CAIRO_STATUS_SUCCESS
                                                                   : CAIRO_STATUS_WRITE_ERROR;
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
        paint_page(context_, page, look_);
        cairo_surface_flush(surface_);
        output_file file(numbered_picture_path(path_, page.number));
        if (!file.open(error)) return false;
        if (cairo_surface_write_to_png_stream(surface_, write_to_output, &file) !=
            CAIRO_STATUS_SUCCESS) {
            error = "cannot write \"" + file.target().string() + "\"";
            return false;
        }
        return file.commit(error);
    }

    bool finish(std::string&) override { return true; }

  private:
    std::filesystem::path path_;
    page_look look_;
    double scale_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* context_ = nullptr;
};

}  // namespace

std::filesystem::path numbered_picture_path(const std::filesystem::path& path, int page_number) {
    char number[16];
    std::snprintf(number, sizeof number, "-%03d", page_number);
    std::filesystem::path numbered = path;
    numbered.replace_filename(path.stem().string() + number + path.extension().string());
    return numbered;
}

std::unique_ptr<page_writer> make_png_writer(const std::filesystem::path& path,
                                             const page_look& look, int resolution,
                                             std::string& error) {
    auto writer = std::make_unique<png_writer>(path, look, resolution);
    if (!writer->open(error)) return nullptr;
    return writer;
}

}  // namespace render
