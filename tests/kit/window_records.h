#pragma once
// The window most kit tests open: a single border, the border and the interior in one
// attribute.
#include "kit/kit.h"
#include "kit/window.h"

namespace kit_test {

inline kit::window_spec single_window(const kit::rectangle& corners, kit::attribute attr = 0x70) {
    return {.top = corners.top,
            .left = corners.left,
            .bottom = corners.bottom,
            .right = corners.right,
            .border = kit::border_single,
            .border_attr = attr,
            .text_attr = attr};
}

}  // namespace kit_test
