// Writes a file's bytes as a C++ array, so compiled resources can be linked
// into a program: embed_bytes INPUT OUTPUT.cpp SYMBOL
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s INPUT OUTPUT.cpp SYMBOL\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
    return 1;
  }
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  FILE* out = std::fopen(argv[2], "w");
  if (!out) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
    return 1;
  }
  std::fprintf(out, "// Generated from %s; do not edit.\n", argv[1]);
  std::fprintf(out, "extern const unsigned char %s[];\nextern const unsigned long %sSize;\n",
               argv[3], argv[3]);
  std::fprintf(out, "alignas(4) const unsigned char %s[] = {", argv[3]);
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::fprintf(out, "%s%u,", i % 24 == 0 ? "\n" : "", bytes[i]);
  }
  std::fprintf(out, "0};\nconst unsigned long %sSize = %zu;\n", argv[3], bytes.size());
  return std::fclose(out) == 0 ? 0 : 1;
}
