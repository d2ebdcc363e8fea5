/*
 * Places cut labels in the cells of label sheets and writes the sheets as one PDF through cairo.
 * open() creates the surface, whose bytes flow through write_to_output into file_. add() gathers
 * the labels of the current sheet in labels_, and write_sheet paints and clears them once a label
 * belongs to a later sheet; finish() writes the last sheet and commits the file. Labels must
 * arrive in the order of their sheets, because a written sheet cannot be reopened.
 */
#include "render/sheet_document.h"

#include <cairo-pdf.h>

#include <cmath>
#include <utility>

#include "render/glyph_runs.h"
#include "render/renderer.h"

namespace render {

namespace {

constexpr double outline_grey = 0.6;
constexpr double outline_width = 0.5;  // points

cairo_status_t write_to_output(void* closure, const unsigned char* data, unsigned int length) {
    return static_cast<output_file*>(closure)->write(data, length) ? CAIRO_STATUS_SUCCESS
                                                                   : CAIRO_STATUS_WRITE_ERROR;
}

void outline_cell(cairo_t* context, const sheet_cell& cell, label_shape shape) {
    if (shape == label_shape::rectangle) {
        cairo_rectangle(context, cell.left, cell.top, cell.width, cell.height);
        return;
    }
    // Draws a unit circle stretched to the cell, which gives an ellipse when the sides differ. The
    // path survives the restore, so the later stroke has an even width. The new sub-path keeps a
    // line from joining this outline to the one before.
    cairo_save(context);
    cairo_translate(context, cell.left + cell.width / 2, cell.top + cell.height / 2);
    cairo_scale(context, cell.width / 2, cell.height / 2);
    cairo_new_sub_path(context);
    cairo_arc(context, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(context);
}

}  // namespace

double text_size(const sheet_look& look) {
    return font_size_for(look.column_width);
}

sheet_document::sheet_document(const std::filesystem::path& path, const sheet_look& look)
    : file_(path), look_(look) {}

sheet_document::~sheet_document() {
    // Destroying an unfinished surface can still write to file_, so it happens here, while that
    // member exists.
    close_surface();
}

std::unique_ptr<sheet_document> sheet_document::open(const std::filesystem::path& path,
                                                     const sheet_look& look, std::string& error) {
    std::unique_ptr<sheet_document> document(new sheet_document(path, look));
    if (!document->file_.open(error)) return nullptr;
    document->surface_ = cairo_pdf_surface_create_for_stream(
        write_to_output, &document->file_, look.sheet->page_width, look.sheet->page_height);
    document->context_ = cairo_create(document->surface_);
    if (!document->healthy(error)) return nullptr;
    return document;
}

bool sheet_document::add(cut_label&& label, std::string& error) {
    const std::size_t cells = look_.sheet->cells.size();
    // Labels are numbered from 0 and `start` from 1. With 30 cells and a start of 5, label 27 gets
    // 4 + 27 = 31, which is cell 1 of sheet 1, both counted from 0.
    const long long cell = look_.start - 1 + label.number;
    const long long sheet = cell / static_cast<long long>(cells);
    if (sheet >= most_pages) {
        error = "the labels fill more than " + std::to_string(most_pages) +
                " sheets: the stream is not a print job";
        return false;
    }
    // Writes the current sheet, and a sheet without labels for each number skipped.
    while (sheet_ < sheet) {
        if (!write_sheet(error)) return false;
        ++sheet_;
    }
    labels_.emplace_back(std::size_t(cell % static_cast<long long>(cells)), std::move(label));
    return true;
}

bool sheet_document::finish(std::string& error) {
    if (!write_sheet(error)) return false;
    // Finishing the surface writes the end of the PDF, so the status is checked after it and the
    // commit comes last.
    cairo_surface_finish(surface_);
    if (!healthy(error)) return false;
    close_surface();
    return file_.commit(error);
}

bool sheet_document::write_sheet(std::string& error) {
    cairo_set_source_rgb(context_, 1, 1, 1);
    cairo_paint(context_);
    if (look_.outlines) paint_outlines();
    paint_labels();
    labels_.clear();
    cairo_show_page(context_);
    return healthy(error);
}

void sheet_document::paint_outlines() {
    cairo_save(context_);
    cairo_set_source_rgb(context_, outline_grey, outline_grey, outline_grey);
    cairo_set_line_width(context_, outline_width);
    for (const sheet_cell& cell : look_.sheet->cells)
        outline_cell(context_, cell, look_.sheet->shape);
    cairo_stroke(context_);
    cairo_restore(context_);
}

void sheet_document::paint_labels() {
    glyph_runs runs(*look_.fonts);
    const double block_width = look_.label_columns * look_.column_width;
    const double block_height = look_.block_height;
    for (const auto& [cell_number, label] : labels_) {
        const sheet_cell& cell = look_.sheet->cells[cell_number];
        // Centres the block in the text box: 162 wide in 180 leaves 9 on each side.
        const double left = cell.text_left + (cell.text_width - block_width) / 2;
        const double top = cell.text_top + (cell.text_height - block_height) / 2;
        for (const printed_glyph& glyph : label.glyphs) {
            runs.add(glyph, left + glyph.column * look_.column_width,
                     top + look_.ascent + glyph.line * look_.line_height);
        }
    }
    runs.paint(context_);
}

bool sheet_document::healthy(std::string& error) {
    // Cairo keeps its first error and ignores later drawing, so one check for each sheet is
    // enough.
    if (cairo_status(context_) == CAIRO_STATUS_SUCCESS &&
        cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS) {
        return true;
    }
    error = "cannot write \"" + file_.target().string() + "\"";
    return false;
}

void sheet_document::close_surface() {
    if (context_) cairo_destroy(context_);
    if (surface_) cairo_surface_destroy(surface_);
    // Cleared because the destructor calls this again after finish().
    context_ = nullptr;
    surface_ = nullptr;
}

}  // namespace render
