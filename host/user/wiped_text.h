// Text that may be a secret: what is typed into an edit field and USER's
// copy of a window's text. Its bytes live in one block of its own among
// the secret pages (locked in memory, out of core dumps: secret_pages.h;
// never inside the object, as a short std::string's would), and every byte
// it held is zeroed, by stores the compiler may not drop, before the block
// is freed, reused for a shorter text, or left behind by a longer one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace host::user {

// Zeroes `size` bytes at `bytes`; never optimised away.
void wipeBytes(void* bytes, size_t size);

class WipedText {
 public:
  WipedText() = default;
  WipedText(std::string_view text) { assign(text); }  // NOLINT: reads like a string
  WipedText(const char* text) : WipedText(std::string_view(text ? text : "")) {}
  WipedText(const WipedText& other) { assign(other.view()); }
  WipedText(WipedText&& other) noexcept;
  WipedText& operator=(const WipedText& other);
  WipedText& operator=(WipedText&& other) noexcept;
  WipedText& operator=(std::string_view text);
  WipedText& operator=(const char* text) { return *this = std::string_view(text ? text : ""); }
  ~WipedText();

  void assign(std::string_view text);
  void insert(size_t at, char character);
  void erase(size_t at, size_t count);
  void clear() { assign(std::string_view()); }
  WipedText& operator+=(char character);

  size_t size() const { return length_; }
  bool empty() const { return length_ == 0; }
  const char* c_str() const { return buffer_ ? buffer_ : ""; }
  const char* data() const { return c_str(); }
  char operator[](size_t at) const { return c_str()[at]; }
  std::string_view view() const { return std::string_view(c_str(), length_); }
  operator std::string_view() const { return view(); }  // NOLINT: reads like a string
  // The bytes of the block, the terminating zero's included (0 without one).
  size_t blockSize() const { return capacity_; }

  friend bool operator==(const WipedText& a, std::string_view b) { return a.view() == b; }

 private:
  // Room for `size` characters and the terminating zero; the old block is
  // wiped and freed.
  void makeRoom(size_t size);
  void release();

  char* buffer_ = nullptr;
  size_t capacity_ = 0;  // bytes in buffer_, the terminating zero's included
  size_t length_ = 0;
};

}  // namespace host::user
