#pragma once
// Label sheet products (brand, part number, paper, label shape and where the labels sit) read
// from template files in the XML format of Debian's glabels-data package: the installed
// database and a user's own file of the same format.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace render {

// A paper size the templates name by its id ("US-Letter", "A4" ...), in points.
struct named_paper {
    std::string id;
    double width = 0;
    double height = 0;
};

enum class label_shape { rectangle, ellipse, round, cd };

// One grid of labels on the sheet, in points from the sheet's top left corner.
struct label_grid {
    int across = 0;  // nx
    int down = 0;    // ny
    double left = 0;
    double top = 0;
    double pitch_across = 0;
    double pitch_down = 0;
};

// A template as its file gives it; `equiv` is resolved, nothing else is checked yet.
struct sheet_template {
    std::string file;  // where it was read, for messages
    std::string brand;
    std::string part;
    std::string equiv;  // the part it copies, when it is a clone
    std::string description;
    std::string paper_id;
    double page_width = 0;  // points; 0 when the page size is missing or unknown
    double page_height = 0;
    bool has_label = false;
    label_shape shape = label_shape::rectangle;
    double label_width = 0;  // of the label, or the diameter of a round or CD label
    double label_height = 0;
    double hole = 0;    // a CD label's hole radius
    double margin = 0;  // the markup margin along every edge
    std::vector<label_grid> grids;
    std::string fault;  // what the file got wrong while reading it (a bad length, say)

    std::string name() const { return brand + " " + part; }
};

// Where the text of one label goes and where its edge is, in points on the sheet.
struct sheet_cell {
    double left = 0;  // of the label's edge
    double top = 0;
    double width = 0;
    double height = 0;
    double text_left = 0;  // of the box the text must stay in
    double text_top = 0;
    double text_width = 0;
    double text_height = 0;
};

// A template checked and laid out: its page and its cells left to right, top to bottom.
struct sheet_layout {
    std::string name;
    double page_width = 0;
    double page_height = 0;
    label_shape shape = label_shape::rectangle;
    std::vector<sheet_cell> cells;
};

// The paper sizes of a paper-sizes file; a damaged file gives what it could read.
std::vector<named_paper> parse_paper_sizes(std::string_view xml);

// The templates of one file's text; `file` names it in messages. A file that is no template
// file gives none and says why in `error`.
std::vector<sheet_template> parse_templates(std::string_view xml, const std::string& file,
                                            const std::vector<named_paper>& papers,
                                            std::string& error);

// Gives every clone the label, paper and layout of the template it names (same brand).
void resolve_equivalents(std::vector<sheet_template>& templates);

// The template named "BRAND PART", matched without regard to case or repeated blanks.
const sheet_template* find_template(const std::vector<sheet_template>& templates,
                                    std::string_view name);

// The templates whose name or description holds `word` (any case); all for an empty word.
std::vector<const sheet_template*> templates_matching(const std::vector<sheet_template>& templates,
                                                      std::string_view word);

// Checks the template and places its cells; empty (and why in `error`, naming the file and
// the template) when it cannot take text.
std::optional<sheet_layout> lay_out_sheet(const sheet_template& sheet, std::string& error);

// Reads the installed database (the folder in QUILBY_TEMPLATES_DIR when set) and then the
// user's own file `user_file` (when not empty); clones resolved. False (and why in `error`)
// when a file cannot be read.
bool load_templates(const std::filesystem::path& user_file, std::vector<sheet_template>& templates,
                    std::string& error);

}  // namespace render
