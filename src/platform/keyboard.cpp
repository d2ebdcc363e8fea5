/*
 * Moves events from the source into a ring of keys, oldest at head_, and folds mouse reports into
 * one latest state. Reading and appending pull from the source first. Putting back does not pull,
 * and it fails when the ring is full.
 */
#include "platform/keyboard.h"

namespace platform {

void keyboard::pull_from_source() {
    // Typed keys only move into the buffer while it has room; the rest wait in the source.
    while (count_ < capacity) {
        std::optional<input_event> event = source_.poll();
        if (!event) return;
        if (event->type == input_event::kind::mouse) {
            mouse_report next = event->mouse;
            // A press stays set through later reports until it is forgotten, so a quick click is
            // not lost.
            next.left_pressed = next.left_pressed || mouse_.left_pressed;
            next.right_pressed = next.right_pressed || mouse_.right_pressed;
            mouse_ = next;
            mouse_reported_ = true;
            continue;
        }
        keys_[(head_ + count_) % capacity] = event->key;
        ++count_;
    }
}

bool keyboard::key_waiting() {
    pull_from_source();
    return count_ > 0;
}

key_code keyboard::read_key() {
    if (!key_waiting()) return 0;
    key_code code = keys_[head_];
    head_ = (head_ + 1) % capacity;
    --count_;
    return code;
}

bool keyboard::append_key(key_code code) {
    pull_from_source();  // keys typed earlier go first, as on the PC
    if (count_ >= capacity) return false;
    keys_[(head_ + count_) % capacity] = code;
    ++count_;
    return true;
}

bool keyboard::put_back(key_code code) {
    if (count_ >= capacity) return false;
    // From slot 0 this gives capacity - 1; adding capacity first keeps the index from dropping
    // below zero.
    head_ = (head_ + capacity - 1) % capacity;
    keys_[head_] = code;
    ++count_;
    return true;
}

void keyboard::discard() {
    head_ = 0;
    count_ = 0;
    // The source is emptied too, or keys still waiting there would enter the buffer at the next
    // pull.
    while (std::optional<input_event> event = source_.poll()) {
        if (event->type == input_event::kind::mouse) {
            mouse_ = event->mouse;
            mouse_reported_ = true;
        }
    }
    forget_mouse_presses();
}

void keyboard::forget_mouse_presses() {
    mouse_.left_pressed = false;
    mouse_.right_pressed = false;
}

}  // namespace platform
