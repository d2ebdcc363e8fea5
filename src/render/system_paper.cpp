// The one module that uses libpaper.
#include "render/system_paper.h"

#include <paper.h>

#include <cstdlib>
#include <optional>

#include "platform/locale_paper.h"

namespace render {

namespace {

constexpr double points_per_millimetre = points_per_inch / 25.4;

// Asks paper_size_named first and libpaper's own table second, so a name both know gets the first
// one's size. A name neither knows leaves the result empty, which sends system_paper on to the
// locale.
std::optional<paper_size> configured_paper() {
    paperinit();
    std::optional<paper_size> found;
    if (char* name = systempapername()) {
        if (std::optional<paper_size> named = paper_size_named(name)) {
            found = named;
        } else if (const struct paper* info = paperinfo(name)) {
            // Already in points, so unlike the locale's millimetres these need no conversion.
            found = paper_size{paperpswidth(info), paperpsheight(info)};
        }
        // systempapername returns an allocated string that the caller must free.
        std::free(name);
    }
    paperdone();
    return found;
}

}  // namespace

paper_size system_paper() {
    if (std::optional<paper_size> configured = configured_paper()) return *configured;
    if (std::optional<platform::paper_millimetres> local = platform::locale_paper_size()) {
        return {local->width * points_per_millimetre, local->height * points_per_millimetre};
    }
    return letter_paper;
}

}  // namespace render
