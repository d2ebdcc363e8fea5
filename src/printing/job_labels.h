#pragma once
// The labels a print job reads: print all and print marked read every label once. While a
// job's label reader lives, those reads go through one scan of the label file (opened once,
// read in blocks) instead of opening the file for every read; what they give is the same as
// read_label's.
#include <cstdint>
#include <memory>
#include <string>

#include "core/label_record.h"

namespace core {
class label_scan;
}

namespace printing {

class job_label_reader {
  public:
    job_label_reader();
    ~job_label_reader();
    job_label_reader(const job_label_reader&) = delete;
    job_label_reader& operator=(const job_label_reader&) = delete;

  private:
    friend int read_job_label(std::int32_t n);

    std::string file_name_;  // the label file the scan walks
    std::unique_ptr<core::label_scan> scan_;
    job_label_reader* outer_;
};

// Reads label n into current_record as read_label does: 1, or 0 with current_record unchanged.
// Through the job's scan while a job label reader lives and the loaded database is still the
// one it scans; read_label otherwise.
int read_job_label(std::int32_t n);

}  // namespace printing
