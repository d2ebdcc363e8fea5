#pragma once
// Where rendered pages go: a PDF document, or one PNG picture per page.
#include <filesystem>
#include <memory>
#include <string>

#include "render/page_model.h"
#include "render/page_painter.h"

namespace render {

class page_writer {
  public:
    virtual ~page_writer() = default;
    // False (and why in `error`) when the page cannot be written.
    virtual bool add(const printed_page& page, std::string& error) = 0;
    // Completes the output and gives it its name. A PDF not finished leaves nothing behind;
    // PNG pages are each written whole as they come.
    virtual bool finish(std::string& error) = 0;
};

// All pages in one PDF at `path`.
std::unique_ptr<page_writer> make_pdf_writer(const std::filesystem::path& path,
                                             const page_look& look, std::string& error);

// PNG pictures at `resolution` dots per inch, page n at `path` with "-" and n (at least three
// digits) before its extension: labels.png gives labels-001.png, labels-002.png ...
std::unique_ptr<page_writer> make_png_writer(const std::filesystem::path& path,
                                             const page_look& look, int resolution,
                                             std::string& error);

}  // namespace render
