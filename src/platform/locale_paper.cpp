#include "platform/locale_paper.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdint>

namespace platform {

std::optional<paper_millimetres> locale_paper_size() {
    // A locale of its own, so that the program's locale (the C locale) is left as it is.
    locale_t locale = newlocale(LC_PAPER_MASK, "", locale_t(nullptr));
    if (!locale) return std::nullopt;
    // glibc answers these two with a number in the pointer's place.
    const auto width = int(reinterpret_cast<std::intptr_t>(nl_langinfo_l(_NL_PAPER_WIDTH, locale)));
    const auto height =
        int(reinterpret_cast<std::intptr_t>(nl_langinfo_l(_NL_PAPER_HEIGHT, locale)));
    freelocale(locale);
    if (width <= 0 || height <= 0) return std::nullopt;
    return paper_millimetres{width, height};
}

}  // namespace platform
