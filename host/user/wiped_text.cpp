/*
 * Keeps a text in one secret block and zeroes bytes before giving them up. Assigning, inserting
 * and erasing edit the block in place; makeRoom moves to a larger one when needed, and release
 * wipes and frees it. An object without a block is a valid empty text.
 */
#include "host/user/wiped_text.h"

#include <string.h>  // explicit_bzero

#include <algorithm>
#include <cstring>
#include <utility>

#include "host/user/secret_pages.h"

namespace host::user {

void wipeBytes(void* bytes, size_t size) {
  if (bytes && size) explicit_bzero(bytes, size);
}

WipedText::WipedText(WipedText&& other) noexcept
    : buffer_(std::exchange(other.buffer_, nullptr)),
      capacity_(std::exchange(other.capacity_, 0)),
      length_(std::exchange(other.length_, 0)) {}

WipedText& WipedText::operator=(const WipedText& other) {
  if (this != &other) assign(other.view());
  return *this;
}

WipedText& WipedText::operator=(WipedText&& other) noexcept {
  if (this != &other) {
    // The old block must be wiped and freed before its pointer is overwritten.
    release();
    buffer_ = std::exchange(other.buffer_, nullptr);
    capacity_ = std::exchange(other.capacity_, 0);
    length_ = std::exchange(other.length_, 0);
  }
  return *this;
}

WipedText& WipedText::operator=(std::string_view text) {
  assign(text);
  return *this;
}

WipedText::~WipedText() {
  release();
}

void WipedText::release() {
  wipeBytes(buffer_, capacity_);
  freeSecret(buffer_, capacity_);
  buffer_ = nullptr;
  capacity_ = length_ = 0;
}

void WipedText::makeRoom(size_t size) {
  if (size + 1 <= capacity_) return;
  // At least doubles the block, so typing character by character does not reallocate and copy each
  // time.
  const size_t capacity = secretBlockSize(std::max(size + 1, capacity_ * 2));
  char* grown = allocateSecret(capacity);
  if (buffer_) std::memcpy(grown, buffer_, length_ + 1);
  wipeBytes(buffer_, capacity_);
  freeSecret(buffer_, capacity_);
  buffer_ = grown;
  capacity_ = capacity;
}

void WipedText::assign(std::string_view text) {
  if (buffer_ && text.data() >= buffer_ && text.data() < buffer_ + capacity_) {
    WipedText copy(text);  // a part of itself: copied before it is overwritten
    *this = std::move(copy);
    return;
  }
  // Wiping first clears the tail a shorter text would leave. With length_ at 0, makeRoom then has
  // no old characters to carry over.
  wipeBytes(buffer_, capacity_);
  length_ = 0;
  if (text.empty() && !buffer_) return;
  makeRoom(text.size());
  if (!text.empty()) std::memcpy(buffer_, text.data(), text.size());
  length_ = text.size();
  buffer_[length_] = '\0';
}

void WipedText::insert(size_t at, char character) {
  at = std::min(at, length_);
  makeRoom(length_ + 1);
  // Inserting at 1 in "abc" moves three bytes, "bc" and the terminating zero.
  std::memmove(buffer_ + at + 1, buffer_ + at, length_ - at + 1);
  buffer_[at] = character;
  ++length_;
}

void WipedText::erase(size_t at, size_t count) {
  if (at >= length_) return;
  count = std::min(count, length_ - at);
  // Erasing 2 characters at 1 from "abcdef" moves "def" and its zero to 1; the wipe then clears
  // bytes 5 and 6.
  std::memmove(buffer_ + at, buffer_ + at + count, length_ - at - count + 1);
  // What moved left is still in the bytes after the new end.
  wipeBytes(buffer_ + length_ - count + 1, count);
  length_ -= count;
}

WipedText& WipedText::operator+=(char character) {
  insert(length_, character);
  return *this;
}

}  // namespace host::user
