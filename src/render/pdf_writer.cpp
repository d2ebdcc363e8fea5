/*
 * Writes the pages into one PDF: cairo produces the bytes and write_to_output passes them to the
 * output_file, which gives them the final name on commit. make_pdf_writer opens the writer, add
 * draws a page at a time, and finish ends the document and commits it.
 */
#include <cairo-pdf.h>

#include "render/output_file.h"
#include "render/page_writer.h"

namespace render {

namespace {

cairo_status_t write_to_output(void* closure, const unsigned char* data, unsigned int length) {
    return static_cast<output_file*>(closure)->write(data, length) ? CAIRO_STATUS_SUCCESS
                                                                   : CAIRO_STATUS_WRITE_ERROR;
}

class pdf_writer : public page_writer {
  public:
    pdf_writer(const std::filesystem::path& path, const page_look& look)
        : file_(path), look_(look) {}

    // Destroying the surface may still write to file_, so it must happen here, before the members
    // are destroyed.
    ~pdf_writer() override { close_surface(); }

    bool open(std::string& error) {
        if (!file_.open(error)) return false;
        // cairo keeps the address of file_, so the writer must stay where it is while the surface
        // lives.
        surface_ = cairo_pdf_surface_create_for_stream(write_to_output, &file_, look_.sheet.width,
                                                       look_.sheet.height);
        context_ = cairo_create(surface_);
        return healthy(error);
    }

    bool add(const printed_page& page, std::string& error) override {
        paint_page(context_, page, look_);
        cairo_show_page(context_);
        return healthy(error);
    }

    bool finish(std::string& error) override {
        // The end of the PDF is written here, so the status is checked afterwards and before the
        // commit.
        cairo_surface_finish(surface_);
        if (!healthy(error)) return false;
        close_surface();
        return file_.commit(error);
    }

  private:
    bool healthy(std::string& error) {
        if (cairo_status(context_) == CAIRO_STATUS_SUCCESS &&
            cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS) {
            return true;
        }
        error = "cannot write \"" + file_.target().string() + "\"";
        return false;
    }

    void close_surface() {
        if (context_) cairo_destroy(context_);
        if (surface_) cairo_surface_destroy(surface_);
        // Cleared because finish and the destructor both come through here.
        context_ = nullptr;
        surface_ = nullptr;
    }

    output_file file_;
    page_look look_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* context_ = nullptr;
};

}  // namespace

std::unique_ptr<page_writer> make_pdf_writer(const std::filesystem::path& path,
                                             const page_look& look, std::string& error) {
    auto writer = std::make_unique<pdf_writer>(path, look);
    if (!writer->open(error)) return nullptr;
    return writer;
}

}  // namespace render
