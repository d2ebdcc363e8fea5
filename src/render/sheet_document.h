#pragma once
// A PDF of label sheets: each label cut from the stream drawn in its cell, the sheets in turn,
// the page the sheet's own size. One sheet is held in memory at a time.
#include <cairo.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "render/glyph_fonts.h"
#include "render/label_cutter.h"
#include "render/output_file.h"
#include "render/sheet_templates.h"

namespace render {

struct sheet_look {
    const sheet_layout* sheet = nullptr;
    const glyph_fonts* fonts = nullptr;
    double column_width = 0;  // of one printed column, in points
    double line_height = 0;
    double ascent = 0;        // from the top of the text to the first line's base line
    double block_height = 0;  // of a label's lines, from the first's ascent to the last's descent
    int label_columns = 0;    // the block of text one label takes, centred in its cell
    int label_lines = 0;
    int start = 1;  // the cell of the first sheet the first label goes in
    bool outlines = false;
};

// The size of text whose printed columns are `column_width` points wide, and the smallest that
// a label may be set in.
double text_size(const sheet_look& look);
constexpr double least_text_size = 6;  // points

class sheet_document {
  public:
    // Null (and why in `error`) when the file cannot be made.
    static std::unique_ptr<sheet_document> open(const std::filesystem::path& path,
                                                const sheet_look& look, std::string& error);
    ~sheet_document();
    sheet_document(const sheet_document&) = delete;
    sheet_document& operator=(const sheet_document&) = delete;

    // Puts the label in its cell, first writing the sheets before the one it is on.
    bool add(cut_label&& label, std::string& error);
    // Writes the last sheet and gives the file its name.
    bool finish(std::string& error);
    long long sheets() const { return sheet_ + 1; }

  private:
    sheet_document(const std::filesystem::path& path, const sheet_look& look);
    bool write_sheet(std::string& error);
    void paint_outlines();
    void paint_labels();
    bool healthy(std::string& error);
    void close_surface();

    output_file file_;
    sheet_look look_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* context_ = nullptr;
    long long sheet_ = 0;                                    // the sheet being filled, from 0
    std::vector<std::pair<std::size_t, cut_label>> labels_;  // its labels with their cells
};

}  // namespace render
