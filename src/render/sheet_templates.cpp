// Reading template files with libxml2: the one module that includes it.
#include "render/sheet_templates.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <sstream>

namespace render {

namespace {

constexpr const char* installed_templates_dir = "/usr/share/libglabels-3.0/templates";
constexpr const char* templates_dir_variable = "QUILBY_TEMPLATES_DIR";
constexpr const char* paper_sizes_file = "paper-sizes.xml";
// Only files whose names end so are listed as templates, which keeps the paper sizes file out of
// that list.
constexpr const char* templates_suffix = "-templates.xml";
constexpr const char* other_paper = "Other";

// No network, no entities from outside, no messages on standard error: a damaged file is
// reported by what the reader finds missing.
constexpr int parse_flags = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

struct length_unit {
    std::string_view suffix;
    double points;
};

// Points in one of each unit. The suffixes are compared as written, so "10MM" is no length.
constexpr length_unit length_units[] = {
    {"pt", 1}, {"in", 72}, {"mm", 72 / 25.4}, {"cm", 72 / 2.54}, {"pc", 12},
};

// The nodes belong to their document, so an xmlNode pointer must not be used once its
// document_pointer is gone. What the templates keep is copied into strings.
struct document_deleter {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};
using document_pointer = std::unique_ptr<xmlDoc, document_deleter>;

document_pointer read_document(std::string_view xml, const std::string& file) {
    // xmlReadMemory takes the size as an int, so a longer text is refused before the cast. Callers
    // get the same null as for XML that does not parse.
    if (xml.size() > std::size_t(std::numeric_limits<int>::max())) return nullptr;
    return document_pointer(
        xmlReadMemory(xml.data(), int(xml.size()), file.c_str(), nullptr, parse_flags));
}

// The type is tested first because an element's children include the text and comments between its
// tags.
bool named(const xmlNode* node, std::string_view name) {
    return node->type == XML_ELEMENT_NODE &&
           std::string_view(reinterpret_cast<const char*>(node->name)) == name;
}

// An absent attribute gives nothing, an empty one an empty string. read_length and read_count need
// the difference: the first keeps the default, the second is a fault. xmlGetProp returns a copy
// that the caller must free.
std::optional<std::string> attribute(const xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value) return std::nullopt;
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

std::string text_attribute(const xmlNode* node, const char* name) {
    return attribute(node, name).value_or("");
}

std::string_view trimmed(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    // A text of blanks alone must leave here, since substr throws when its start is npos.
    if (start == std::string_view::npos) return {};
    return text.substr(start, text.find_last_not_of(" \t\r\n") - start + 1);
}

// A length such as "2.625in", "10mm" or "180" (points), in points.
std::optional<double> parse_length(std::string_view text) {
    text = trimmed(text);
    double number = 0;
    // from_chars stops where the number ends, so "2.625in" gives 2.625 and leaves "in", which
    // makes 189 points. Blanks before the unit are allowed. An empty text, a leading plus, "inf"
    // or an unknown unit gives nothing. A negative length passes, and lay_out_sheet decides
    // whether its use is allowed.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end == text.data() || !std::isfinite(number)) return std::nullopt;
    const std::string_view unit = trimmed(std::string_view(end, text.data() + text.size() - end));
    if (unit.empty()) return number;
    for (const length_unit& known : length_units) {
        if (known.suffix == unit) return number * known.points;
    }
    return std::nullopt;
}

std::optional<int> parse_count(std::string_view text) {
    text = trimmed(text);
    int number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be used up, so "3.5" is refused rather than read as 3.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return number;
}

// Reads a length attribute into `value`; a missing one leaves it, a bad one is a fault.
void read_length(const xmlNode* node, const char* name, double& value, std::string& fault) {
    std::optional<std::string> text = attribute(node, name);
    if (!text) return;
    // A bad length does not stop the reading: the value keeps its default and the template its
    // first fault, which lay_out_sheet later gives as the reason for refusing it. Later faults are
    // dropped.
    if (std::optional<double> length = parse_length(*text)) {
        value = *length;
    } else if (fault.empty()) {
        fault = std::string("its ") + name + " \"" + *text + "\" is no length";
    }
}

void read_count(const xmlNode* node, const char* name, int& value, std::string& fault) {
    std::optional<std::string> text = attribute(node, name);
    if (!text) return;
    if (std::optional<int> count = parse_count(*text)) {
        value = *count;
    } else if (fault.empty()) {
        fault = std::string("its ") + name + " \"" + *text + "\" is no whole number";
    }
}

struct shape_element {
    std::string_view element;
    label_shape shape;
};

constexpr shape_element shape_elements[] = {
    {"Label-rectangle", label_shape::rectangle},
    {"Label-ellipse", label_shape::ellipse},
    {"Label-round", label_shape::round},
    {"Label-cd", label_shape::cd},
};

// Attributes left out stay 0 and are no fault here. lay_out_sheet refuses a grid with no labels,
// and a pitch of 0 only in a direction that holds more than one label.
void read_grid(const xmlNode* node, sheet_template& sheet) {
    label_grid grid;
    read_count(node, "nx", grid.across, sheet.fault);
    read_count(node, "ny", grid.down, sheet.fault);
    read_length(node, "x0", grid.left, sheet.fault);
    read_length(node, "y0", grid.top, sheet.fault);
    read_length(node, "dx", grid.pitch_across, sheet.fault);
    read_length(node, "dy", grid.pitch_down, sheet.fault);
    sheet.grids.push_back(grid);
}

void read_label(const xmlNode* node, label_shape shape, sheet_template& sheet) {
    sheet.has_label = true;
    sheet.shape = shape;
    if (shape == label_shape::round || shape == label_shape::cd) {
        double radius = 0;
        read_length(node, "radius", radius, sheet.fault);
        // A radius of "0.5in" makes the label 72 by 72 points. A missing one makes its size 0,
        // which lay_out_sheet refuses.
        sheet.label_width = sheet.label_height = 2 * radius;
        read_length(node, "hole", sheet.hole, sheet.fault);
    } else {
        read_length(node, "width", sheet.label_width, sheet.fault);
        read_length(node, "height", sheet.label_height, sheet.fault);
    }
    // Each Layout adds a grid, so a label may have several. Of several margins, the last readable
    // one stands.
    for (const xmlNode* child = node->children; child; child = child->next) {
        if (named(child, "Markup-margin")) read_length(child, "size", sheet.margin, sheet.fault);
        if (named(child, "Layout")) read_grid(child, sheet);
    }
}

void read_page_size(const xmlNode* node, const std::vector<named_paper>& papers,
                    sheet_template& sheet) {
    sheet.paper_id = text_attribute(node, "size");
    if (sheet.paper_id == other_paper) {
        read_length(node, "width", sheet.page_width, sheet.fault);
        read_length(node, "height", sheet.page_height, sheet.fault);
        return;
    }
    auto paper = std::find_if(papers.begin(), papers.end(),
                              [&](const named_paper& p) { return p.id == sheet.paper_id; });
    // An unknown paper is not noted in `fault`: the page size stays 0, and lay_out_sheet then
    // names the paper in its message.
    if (paper == papers.end()) return;
    sheet.page_width = paper->width;
    sheet.page_height = paper->height;
}

sheet_template read_template(const xmlNode* node, const std::string& file,
                             const std::vector<named_paper>& papers) {
    sheet_template sheet;
    sheet.file = file;
    sheet.brand = text_attribute(node, "brand");
    sheet.part = text_attribute(node, "part");
    sheet.equiv = text_attribute(node, "equiv");
    // The second name is used only when the first is absent; an empty description attribute still
    // wins.
    sheet.description =
        attribute(node, "description").value_or(text_attribute(node, "_description"));
    read_page_size(node, papers, sheet);
    for (const xmlNode* child = node->children; child; child = child->next) {
        for (const shape_element& shape : shape_elements) {
            // read_label sets has_label, so the first label in the file is kept and any later one
            // is passed over, whatever its shape.
            if (named(child, shape.element) && !sheet.has_label)
                read_label(child, shape.shape, sheet);
        }
    }
    return sheet;
}

// Binary mode hands the bytes on unchanged, leaving the encoding to the XML parser. An empty file
// that opens gives an empty string here.
std::optional<std::string> read_text_file(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) return std::nullopt;
    return text.str();
}

std::filesystem::path templates_folder() {
    const char* chosen = std::getenv(templates_dir_variable);
    // A variable set to an empty string counts as not set.
    return chosen && *chosen ? chosen : installed_templates_dir;
}

// Appends one file's templates, or none if it fails. parse_templates reports failure only through
// `error`, so `error` must be empty on entry or a good file would be taken for a bad one.
bool load_file(const std::filesystem::path& path, const std::vector<named_paper>& papers,
               std::vector<sheet_template>& templates, std::string& error) {
    std::optional<std::string> text = read_text_file(path);
    if (!text) {
        error = "cannot read the label templates \"" + path.string() + "\"";
        return false;
    }
    std::vector<sheet_template> read = parse_templates(*text, path.string(), papers, error);
    if (!error.empty()) return false;
    templates.insert(templates.end(), std::make_move_iterator(read.begin()),
                     std::make_move_iterator(read.end()));
    return true;
}

}  // namespace

// A paper without an id or with an unreadable length is dropped, and the rest are still read. One
// whose width or height is missing is kept with 0 there, so a template naming it is refused at
// layout.
std::vector<named_paper> parse_paper_sizes(std::string_view xml) {
    std::vector<named_paper> papers;
    document_pointer document = read_document(xml, paper_sizes_file);
    if (!document) return papers;
    const xmlNode* root = xmlDocGetRootElement(document.get());
    for (const xmlNode* node = root ? root->children : nullptr; node; node = node->next) {
        if (!named(node, "Paper-size")) continue;
        named_paper paper{text_attribute(node, "id")};
        std::string fault;
        read_length(node, "width", paper.width, fault);
        read_length(node, "height", paper.height, fault);
        if (fault.empty() && !paper.id.empty()) papers.push_back(std::move(paper));
    }
    return papers;
}

std::vector<sheet_template> parse_templates(std::string_view xml, const std::string& file,
                                            const std::vector<named_paper>& papers,
                                            std::string& error) {
    std::vector<sheet_template> templates;
    document_pointer document = read_document(xml, file);
    const xmlNode* root = document ? xmlDocGetRootElement(document.get()) : nullptr;
    // Only the root element decides whether this is a template file. With the right root and no
    // Template in it, the result is an empty list and `error` is left untouched.
    if (!root || !named(root, "Glabels-templates")) {
        error = "\"" + file + "\" is not a file of label templates (its XML " +
                (root ? "holds no Glabels-templates" : "cannot be read") + ")";
        return templates;
    }
    for (const xmlNode* node = root->children; node; node = node->next) {
        if (named(node, "Template")) templates.push_back(read_template(node, file, papers));
    }
    return templates;
}

// The paper sizes must be read first, since each template looks up its page size while it is
// parsed. The first file that fails ends the loading, and `templates` then still holds what
// earlier files gave, with clones unresolved.
bool load_templates(const std::filesystem::path& user_file, std::vector<sheet_template>& templates,
                    std::string& error) {
    const std::filesystem::path folder = templates_folder();
    const std::optional<std::string> paper_text = read_text_file(folder / paper_sizes_file);
    if (!paper_text) {
        error = "cannot read the label template database in \"" + folder.string() +
                "\" (the package glabels-data installs it)";
        return false;
    }
    const std::vector<named_paper> papers = parse_paper_sizes(*paper_text);
    std::vector<std::filesystem::path> files;
    std::error_code listing;
    for (const auto& entry : std::filesystem::directory_iterator(folder, listing)) {
        if (entry.path().filename().string().ends_with(templates_suffix)) files.push_back(entry);
    }
    // A directory is listed in no set order. Sorting makes the result the same on each run, which
    // matters because find_template returns the first match. The user's file goes after the sort,
    // so an installed template of the same name is found before it.
    std::sort(files.begin(), files.end());
    if (!user_file.empty()) files.push_back(user_file);
    for (const std::filesystem::path& file : files) {
        if (!load_file(file, papers, templates, error)) return false;
    }
    // This waits until every file is in, so that a clone in the user's file can copy an installed
    // template, and one file can copy from another.
    resolve_equivalents(templates);
    return true;
}

// Works in two passes, so a clone may stand before the template it copies. Indices stay good
// throughout because the second pass replaces elements but adds and removes none.
void resolve_equivalents(std::vector<sheet_template>& templates) {
    std::map<std::string, std::size_t> originals;  // "brand\npart" of every template with a label
    for (std::size_t i = 0; i < templates.size(); ++i) {
        if (templates[i].equiv.empty()) {
            // emplace keeps the first of two templates with the same brand and part. The line
            // break between them keeps "A B" with "C" apart from "A" with "B C".
            originals.emplace(templates[i].brand + '\n' + templates[i].part, i);
        }
    }
    for (sheet_template& clone : templates) {
        if (clone.equiv.empty()) continue;
        // Clones are not in the map, so a clone that names another clone is not found and gets the
        // fault below.
        auto original = originals.find(clone.brand + '\n' + clone.equiv);
        if (original == originals.end()) {
            clone.fault =
                "it copies \"" + clone.brand + " " + clone.equiv + "\", which is not there";
            continue;
        }
        // Everything is taken from the original, including any fault it has, and then the clone's
        // own identity is put back. The clone's own paper, label and grids are dropped, and its
        // description is kept only when it has one.
        sheet_template copy = templates[original->second];
        copy.brand = clone.brand;
        copy.part = clone.part;
        copy.equiv = clone.equiv;
        copy.file = clone.file;
        if (!clone.description.empty()) copy.description = clone.description;
        clone = std::move(copy);
    }
}

}  // namespace render
