#include "printing/job_labels.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "database/database_state.h"
#include "database/label_file.h"
#include "database/label_record_layout.h"
#include "database/label_scan.h"

namespace printing {

namespace {

job_label_reader* active_reader = nullptr;

}  // namespace

job_label_reader::job_label_reader()
    : file_name_(database::state().label_file_name),
      scan_(std::make_unique<database::label_scan>()),
      outer_(active_reader) {
    active_reader = this;
}

job_label_reader::~job_label_reader() {
    active_reader = outer_;
}

int read_job_label(std::int32_t n) {
    database::database_state& st = database::state();
    // A hot key at a message box may have loaded another database meanwhile.
    if (active_reader == nullptr || active_reader->file_name_ != st.label_file_name) {
        return database::read_label(n);
    }
    const database::label_bytes* bytes = active_reader->scan_->record(n);
    if (bytes == nullptr) return 0;
    database::decode_label(*bytes, st.current_record);
    return 1;
}

int copies_of(const database::label_record& label) {
    const std::string copies(label.copies, strnlen(label.copies, database::copies_width));
    return std::atoi(copies.c_str());
}

}  // namespace printing
