/*
 * Keeps one set of program callbacks in a function-local static, built on first use with hooks
 * that do nothing.
 */
#include "ui/program_hooks.h"

namespace ui {

namespace {

program_hooks& hooks() {
    static program_hooks installed;
    return installed;
}

}  // namespace

void install_program_hooks(const program_hooks& program) {
    hooks() = program;
}

const program_hooks& installed_program_hooks() {
    return hooks();
}

void idle_step() {
    hooks().idle_pass();
}

}  // namespace ui
