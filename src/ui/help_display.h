#pragma once

namespace ui {

// The help display, run when the help key is read in any key wait: shows the pages of the
// help file's section for the current help category (or the one last pushed), with paging
// and cross-references, in the help window; then the interrupted key wait goes on.
void show_help();

}  // namespace ui
