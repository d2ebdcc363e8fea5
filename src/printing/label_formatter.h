#pragma once
// The print commands' side of the label formatter: the label in current_record joins the row
// of the print job, and the row's bytes go out through print_out, the numbers its serial
// markers take written back to their slot one by one.

namespace printing {

// Prints line 1 of the label in current_record and, when the row is then full, lines 2-6 of
// the whole row and the blank lines after it. With serial numbers on, current_record (the
// label the window shows) carries the serial mask from then on.
void add_to_row();
// Ends the row: line 1's line end, then lines 2-6 of the labels whose line 1 was printed.
void flush_row();

}  // namespace printing
