#pragma once
// The paper the system is set up for: libpaper's configured size (PAPERSIZE, /etc/papersize),
// else the locale's LC_PAPER, else letter.
#include "render/sheet_geometry.h"

namespace render {

paper_size system_paper();

}  // namespace render
