#pragma once
// Blanks in the text of data fields, by the platform's rule: the label fields, search criteria
// and imported lines share it with the kit.
#include <algorithm>
#include <string>

#include "platform/blanks.h"

namespace core {

using platform::is_blank;
using platform::trim_right;

// Drops the blanks at both ends of `text`.
inline void trim(std::string& text) {
    const auto first = std::find_if_not(text.begin(), text.end(), is_blank);
    text.erase(text.begin(), first);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), is_blank);
    text.erase(last.base(), text.end());
}

}  // namespace core
