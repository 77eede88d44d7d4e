// Turns an authored text table (UTF-8, one text per line) into the resource the program
// reads: CR LF lines in the 8-bit Windows code page without a mark ("cp1252"), or in
// UTF-16LE behind the mark FF FE ("utf16").
//
//   texttable <source.txt> <output> cp1252|utf16
//
// A source that is not valid UTF-8, or a text the code page cannot hold, is an error: the
// table would otherwise reach the player with broken characters.

#include <cstdio>
#include <exception>
#include <string>

#include "widgets/unifiles.h"
#include "widgets/unisystem.h"

using namespace tessaro;

int main(int argc, char** argv) {
  if (argc != 4 || (std::string(argv[3]) != "cp1252" && std::string(argv[3]) != "utf16")) {
    std::fprintf(stderr, "usage: texttable <source.txt> <output> cp1252|utf16\n");
    return 2;
  }
  try {
    const std::string source = ReadFileBytes(argv[1]);
    const WideString text = UTF8ToWide(source);
    if (text.empty() && !source.empty()) {
      std::fprintf(stderr, "%s: not valid UTF-8\n", argv[1]);
      return 1;
    }
    // One text per line, whatever the line ends of the source; every line ends in CR LF.
    WideString out;
    size_t start = 0;
    int line = 1;
    while (start < text.size()) {
      size_t end = text.find(u'\n', start);
      if (end == WideString::npos) end = text.size();
      WideString l = text.substr(start, end - start);
      if (!l.empty() && l.back() == u'\r') l.pop_back();
      if (std::string(argv[3]) == "cp1252") {
        for (char16_t c : l) {
          if (!CharFitsSystemCodePage(c)) {
            std::fprintf(stderr, "%s:%d: a character does not fit code page 1252\n", argv[1], line);
            return 1;
          }
        }
      }
      out += l + u"\r\n";
      start = end + 1;
      ++line;
    }
    std::string bytes;
    if (std::string(argv[3]) == "cp1252") {
      bytes = WideToStringCP(out, CP_WINDOWS1252);
    } else {
      bytes = "\xFF\xFE";
      for (char16_t c : out) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
      }
    }
    WriteFileAtomically(argv[2], bytes);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "texttable: %s\n", e.what());
    return 1;
  }
  return 0;
}
