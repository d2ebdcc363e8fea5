// Feeds arbitrary bytes to the label template reader as a user's template file: whatever it
// holds, every template it yields can be looked up by its name, and one that is laid out has
// cells on its page, each with room for at least one character inside it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "render/sheet_templates.h"

namespace {

const std::vector<render::named_paper> papers = {{"A4", 595.276, 841.89}, {"US-Letter", 612, 792}};
constexpr double tolerance = 0.5;  // points, as the layout allows

void check_layout(const render::sheet_layout& layout) {
    require(!layout.cells.empty());
    for (const render::sheet_cell& cell : layout.cells) {
        require(cell.left >= -tolerance && cell.top >= -tolerance);
        require(cell.left + cell.width <= layout.page_width + tolerance);
        require(cell.top + cell.height <= layout.page_height + tolerance);
        require(cell.text_width > 0 && cell.text_height > 0);
        require(cell.text_left >= cell.left && cell.text_top >= cell.top);
        require(cell.text_left + cell.text_width <= cell.left + cell.width + tolerance);
        require(cell.text_top + cell.text_height <= cell.top + cell.height + tolerance);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::vector<render::sheet_template> templates =
        render::parse_templates(xml, "fuzz.template", papers, error);
    require(error.empty() || templates.empty());
    render::resolve_equivalents(templates);
    for (const render::sheet_template& sheet : templates) {
        require(render::find_template(templates, sheet.name()) != nullptr);
        std::string fault;
        if (std::optional<render::sheet_layout> layout = render::lay_out_sheet(sheet, fault)) {
            require(fault.empty());
            check_layout(*layout);
        } else {
            require(!fault.empty());
        }
    }
    render::templates_matching(templates, "a");
    return 0;
}
