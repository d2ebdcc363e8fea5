#pragma once
// The commands of the Printing menu and Type 'n print: menu select functions without
// arguments.

namespace printing {

void print_all();
void print_marked();
void print_current();   // F8
void type_and_print();  // F6
void page_settings();
void send_form_feed();

}  // namespace printing
