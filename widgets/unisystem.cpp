// UTF-8, UTF-7 and 8-bit code page conversions of the wide-string runtime.

#include "widgets/unisystem.h"

#include <array>

namespace tessaro {

namespace {

// ---- code page 1252 -------------------------------------------------------------------

// 0x80..0x9F of code page 1252; the five holes map to the C1 control of the same value,
// as the system's own converter does.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Bytes below 0x80 and from 0xA0 up are the same code point in code page 1252. Only 0x80..0x9F go
// through the table, so byte 0x85 reads kCp1252High[5].
char16_t cp1252ToWide(unsigned char b) {
  if (b >= 0x80 && b <= 0x9F) return kCp1252High[b - 0x80];
  return b;
}

// The byte for c, or -1 when code page 1252 has none.
int wideToCp1252(char16_t c) {
  // The reverse mapping: units below 0x80 and 0xA0..0xFF are their own byte. Any other unit is
  // looked for among the 32 table entries, and its index is added to 0x80.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  for (int i = 0; i < 32; ++i)
    if (kCp1252High[i] == c) return 0x80 + i;
  // A result of -1 means no byte. WideToStringCP writes '?' for it, and CharFitsSystemCodePage
  // returns false.
  return -1;
}

// ---- UTF-7 tables ------------------------------------------------------------------------

constexpr std::string_view kBase64 =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Characters UTF-7 always writes as themselves, outside a shifted run.
constexpr std::string_view kDirect =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789'(),-./:?";
// These are written directly only when the encoder is given optionalDirect; otherwise they are
// shifted.
constexpr std::string_view kOptionalDirect = "!\"#$%&*;<=>@[]^_`{|}";
constexpr std::string_view kSpaces = "\t\r\n ";

// Three tables indexed by ASCII code. invBase64 holds a character's 6-bit base64 value, or -1 for
// a non-base64 character. The two mustShift tables say whether a character needs a shifted run:
// the first leaves out the optional direct set, the second includes it.
struct Utf7Tables {
  std::array<int16_t, 128> invBase64{};
  std::array<bool, 128> mustShiftSafe{};
  std::array<bool, 128> mustShiftOptional{};

  Utf7Tables() {
    // Everything starts as non-base64 and must-shift, so only the characters listed above are
    // cleared. '+', '\\', '~' and the remaining controls keep shifting.
    invBase64.fill(-1);
    mustShiftSafe.fill(true);
    mustShiftOptional.fill(true);
    for (size_t i = 0; i < kBase64.size(); ++i)
      invBase64[static_cast<unsigned char>(kBase64[i])] = static_cast<int16_t>(i);
    // Direct characters and the four whitespace characters are direct in both modes.
    for (std::string_view set : {kDirect, kSpaces}) {
      for (char c : set) {
        mustShiftSafe[static_cast<unsigned char>(c)] = false;
        mustShiftOptional[static_cast<unsigned char>(c)] = false;
      }
    }
    for (char c : kOptionalDirect) mustShiftOptional[static_cast<unsigned char>(c)] = false;
  }
};

// Built on first use; a function-local static is also safe if two threads get here at once.
const Utf7Tables& utf7Tables() {
  static const Utf7Tables tables;
  return tables;
}

// A 32-bit accumulator filled from its most significant end.
struct BitBuffer {
  // Pending bits are kept left-aligned; count says how many of the top bits are valid.
  uint32_t bits = 0;
  int count = 0;

  // Appends the low n bits of value just below the valid bits. The UTF-7 converters never go past
  // 21 bits (16 added to fewer than 6, or 6 added to fewer than 16), so the shift stays in range.
  void put(uint32_t value, int n) {
    if (n == 0) return;  // a shift by 32 is undefined
    const uint32_t mask = n == 32 ? ~0u : (1u << n) - 1;
    bits |= (value & mask) << (32 - count - n);
    count += n;
  }
  // Removes and returns the top n bits and moves the rest up. For example, after put(0x007E, 16),
  // take(6) returns 0 and the next take(6) returns 7.
  uint32_t take(int n) {
    if (n == 0) return 0;
    uint32_t v = bits >> (32 - n);
    bits = n == 32 ? 0 : bits << n;
    count -= n;
    return v;
  }
};

}  // namespace

// Returns CP_THREAD_ACP, which both code page converters treat as code page 1252.
uint32_t GetSystemCodePage() { return SystemCodePage; }

char16_t KeyCharToWide(char16_t key) { return key; }

// ---- UTF-8 -----------------------------------------------------------------------------

std::string WideToUTF8(std::u16string_view text) {
  std::string out;
  // Three bytes per unit is the most any unit produces here.
  out.reserve(text.size() * 3);
  for (char16_t u : text) {
    if (u < 0x80) {
      out.push_back(static_cast<char>(u));
    } else if (u < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (u >> 6)));
      out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (u >> 12)));
      out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    }
  }
  return out;
}

WideString UTF8ToWide(std::string_view bytes) {
  WideString out;
  // The output never has more units than the input has bytes: a four-byte sequence gives only two.
  out.reserve(bytes.size());
  const size_t n = bytes.size();
  auto at = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  // The bounds are checked before the byte is read, so a sequence cut short at the end fails
  // instead of reading past it.
  auto continuation = [&](size_t i) { return i < n && (at(i) & 0xC0) == 0x80; };
  size_t i = 0;
  while (i < n) {
    const unsigned char lead = at(i);
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
    } else if (lead < 0xC0 || lead >= 0xF8) {
      return {};  // a continuation byte or a lead no sequence starts with
    } else if (lead >= 0xF0) {
      if (!continuation(i + 1) || !continuation(i + 2) || !continuation(i + 3)) return {};
      const uint32_t cp = (uint32_t(lead & 0x07) << 18) | (uint32_t(at(i + 1) & 0x3F) << 12) |
                          (uint32_t(at(i + 2) & 0x3F) << 6) | (at(i + 3) & 0x3F);
      // For example, F0 9F 98 80 decodes to 0x1F600. Taking off 0x10000 leaves 0xF600, which
      // splits into 0xD83D and 0xDE00.
      if (cp < 0x10000 || cp > 0x10FFFF) return {};
      out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
      i += 4;
    } else if (lead & 0x20) {
      if (!continuation(i + 1) || !continuation(i + 2)) return {};
      out.push_back(static_cast<char16_t>(((lead & 0x0F) << 12) | ((at(i + 1) & 0x3F) << 6) |
                                          (at(i + 2) & 0x3F)));
      i += 3;
    } else {
      if (!continuation(i + 1)) return {};
      out.push_back(static_cast<char16_t>(((lead & 0x3F) << 6) | (at(i + 1) & 0x3F)));
      i += 2;
    }
  }
  return out;
}

// ---- UTF-7 -----------------------------------------------------------------------------

TConvertProgress ConvertWideToUTF7(std::u16string_view source, char* target, size_t targetSize,
                                   bool optionalDirect, bool verbose) {
  // Each pass handles one source unit, and a last pass with `exhausted` set flushes an open run.
  // sourceUsed only advances at the end of a pass, so on targetExhausted the unit in progress is
  // not counted. For example, u"~" encodes as "+AH4".
  const Utf7Tables& t = utf7Tables();
  const auto& mustShiftTable = optionalDirect ? t.mustShiftOptional : t.mustShiftSafe;
  TConvertProgress p;
  bool shifted = false;
  BitBuffer buf;
  auto write = [&](char c) {
    if (p.targetUsed >= targetSize) return false;
    target[p.targetUsed++] = c;
    return true;
  };
  auto full = [&] {
    p.result = TConvertResult::targetExhausted;
    return p;
  };
  for (;;) {
    const bool exhausted = p.sourceUsed >= source.size();
    const char16_t r = exhausted ? 0 : source[p.sourceUsed];
    // A pass at the end of input never shifts; it only lets an open run flush.
    const bool mustShift = !exhausted && (r > 0x7F || mustShiftTable[r]);
    if (mustShift && !shifted) {
      if (!write('+')) return full();
      // A '+' outside a run is written "+-" and no run is opened.
      if (r == u'+') {
        if (!write('-')) return full();
      } else {
        shifted = true;
      }
    }
    if (shifted) {
      // A shifted unit adds 16 bits. A direct character, or the end of input, pads with zero bits
      // to a multiple of six so the last base64 character can be written; a count of 4 is padded
      // with 2.
      if (mustShift)
        buf.put(r, 16);
      else
        buf.put(0, (6 - buf.count % 6) % 6);
      while (buf.count >= 6) {
        if (p.targetUsed >= targetSize) return full();
        write(kBase64[buf.take(6)]);
      }
      if (!mustShift) {
        // A '-' closes the run when verbose is set, or when the next direct character is base64 or
        // '-', because the decoder would otherwise read it as part of the run. Thus "~a" gives
        // "+AH4-a" but "~ " gives "+AH4 ". At the end of input only verbose adds one.
        const bool needsMinus =
            verbose || (!exhausted && ((r < 0x80 && t.invBase64[r] >= 0) || r == u'-'));
        if (needsMinus && !write('-')) return full();
        shifted = false;
      }
    }
    if (!mustShift && !exhausted) {
      if (!write(static_cast<char>(r))) return full();
    }
    if (exhausted) break;
    ++p.sourceUsed;
  }
  return p;
}

// Reads one byte per pass, plus a final pass at the end of input that closes an open run.
// sourceIllegal is recorded but decoding continues; a full target stops at once and reports the
// bytes consumed.
TConvertProgress ConvertUTF7ToWide(std::string_view source, char16_t* target, size_t targetSize) {
  const Utf7Tables& t = utf7Tables();
  TConvertProgress p;
  bool shifted = false;
  // `first` means no base64 character has been seen yet in this run. `wroteOne` means the run
  // produced a unit. Together they tell "+-" apart from an empty run.
  bool first = false;
  bool wroteOne = false;
  BitBuffer buf;
  size_t pos = 0;
  auto write = [&](char16_t c) {
    if (p.targetUsed >= targetSize) return false;
    target[p.targetUsed++] = c;
    return true;
  };
  auto stop = [&] {
    p.result = TConvertResult::targetExhausted;
    p.sourceUsed = pos;
    return p;
  };
  for (;;) {
    bool exhausted = pos >= source.size();
    unsigned char c = exhausted ? 0 : static_cast<unsigned char>(source[pos++]);
    if (shifted) {
      // A run ends at the end of input, at a non-ASCII byte or at any non-base64 character.
      const bool endRun = exhausted || c > 0x7F || t.invBase64[c] < 0;
      if (endRun) {
        shifted = false;
        // A '-' that ends a run is consumed, and the next byte takes its place. That byte is then
        // handled as a direct character in this same pass.
        if (!exhausted && (c == '+' || c == '-')) {
          const unsigned char ending = c;
          exhausted = pos >= source.size();
          c = exhausted ? 0 : static_cast<unsigned char>(source[pos++]);
          // "+-" decodes to a literal '+'. Any other run that yields no unit is marked
          // sourceIllegal.
          if (first && ending == '-') {
            if (!write(u'+')) return stop();
          } else if (!wroteOne) {
            p.result = TConvertResult::sourceIllegal;
          }
        } else if (!wroteOne) {
          p.result = TConvertResult::sourceIllegal;
        }
      } else {
        buf.put(static_cast<uint32_t>(t.invBase64[c]), 6);
        first = false;
      }
      // Every 16 bits give one unit. For example, "+AH4" supplies 18 bits: '~', plus 2 bits left
      // over.
      while (buf.count >= 16) {
        if (p.targetUsed >= targetSize) return stop();
        write(static_cast<char16_t>(buf.take(16)));
        wroteOne = true;
      }
      if (endRun) {
        // Leftover bits must be zero padding, and non-zero ones mark the input sourceIllegal. The
        // buffer is emptied for the next run.
        if (buf.count > 0 && buf.take(buf.count) != 0) p.result = TConvertResult::sourceIllegal;
        buf = BitBuffer{};
      }
    }
    if (!shifted && !exhausted) {
      if (c == '+') {
        shifted = true;
        first = true;
        wroteOne = false;
      } else {
        // A byte above 0x7F outside a run is marked illegal but still written out as its own
        // value.
        if (c > 0x7F) p.result = TConvertResult::sourceIllegal;
        if (!write(c)) return stop();
      }
    }
    if (exhausted) break;
  }
  p.sourceUsed = pos;
  return p;
}

std::string WideToUTF7(std::u16string_view text) {
  if (text.empty()) return {};
  // Seven bytes are allowed per unit, and the optional direct set is used with no closing '-'. Any
  // result other than ok throws, and the output is then cut to the bytes written.
  std::string out(text.size() * 7, '\0');
  const TConvertProgress p = ConvertWideToUTF7(text, out.data(), out.size(), true, false);
  if (p.result != TConvertResult::ok) throw EUniInternalError("Buffer overflow");
  out.resize(p.targetUsed);
  return out;
}

WideString UTF7ToWide(std::string_view bytes) {
  if (bytes.empty()) return {};
  // The output is sized to one unit per input byte, then cut to the units written.
  WideString out(bytes.size(), u'\0');
  const TConvertProgress p = ConvertUTF7ToWide(bytes, out.data(), out.size());
  // Corrupt input is only reported after the whole input has been read, since decoding goes on
  // past it.
  if (p.result == TConvertResult::sourceIllegal) throw EUniGeneralError("Invalid UTF7");
  if (p.result == TConvertResult::targetExhausted) throw EUniInternalError("Buffer overflow");
  out.resize(p.targetUsed);
  return out;
}

// ---- code pages ------------------------------------------------------------------------

WideString StringToWideCP(std::string_view bytes, uint32_t codePage) {
  switch (codePage) {
    case CP_UTF7: return UTF7ToWide(bytes);
    case CP_UTF8: return UTF8ToWide(bytes);
    // CP_ACP, CP_THREAD_ACP and 1252 all use the 1252 table.
    case CP_ACP:
    case CP_THREAD_ACP:
    case CP_WINDOWS1252: {
      WideString out;
      out.reserve(bytes.size());
      for (char b : bytes) out.push_back(cp1252ToWide(static_cast<unsigned char>(b)));
      return out;
    }
    case CP_LATIN1: {
      WideString out;
      out.reserve(bytes.size());
      // Latin-1 maps each byte to the code point of the same value.
      for (char b : bytes) out.push_back(static_cast<unsigned char>(b));
      return out;
    }
    default: throw EUniGeneralError("Unsupported code page " + std::to_string(codePage));
  }
}

std::string WideToStringCP(std::u16string_view text, uint32_t codePage) {
  switch (codePage) {
    case CP_UTF7: return WideToUTF7(text);
    case CP_UTF8: return WideToUTF8(text);
    case CP_ACP:
    case CP_THREAD_ACP:
    case CP_WINDOWS1252: {
      std::string out;
      out.reserve(text.size());
      for (char16_t c : text) {
        const int b = wideToCp1252(c);
        // A unit the page cannot hold becomes '?'. U+00E9 becomes byte 0xE9, while U+4E2D becomes
        // '?'.
        out.push_back(b < 0 ? '?' : static_cast<char>(b));
      }
      return out;
    }
    case CP_LATIN1: {
      std::string out;
      out.reserve(text.size());
      // Latin-1 holds only units up to 0xFF; anything above becomes '?'.
      for (char16_t c : text) out.push_back(c <= 0xFF ? static_cast<char>(c) : '?');
      return out;
    }
    default: throw EUniGeneralError("Unsupported code page " + std::to_string(codePage));
  }
}

bool CharFitsSystemCodePage(char16_t c) { return wideToCp1252(c) >= 0; }

WideString UTF16LEToWide(std::string_view bytes) {
  // Integer halving leaves out an odd last byte.
  WideString text(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                    (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  return text;
}

std::string WideToUTF16LE(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(2 * text.size());
  for (char16_t u : text) {
    bytes.push_back(static_cast<char>(u & 0xFF));
    bytes.push_back(static_cast<char>(u >> 8));
  }
  return bytes;
}

void SwapWideByteOrder(WideString& text) {
  // For example, 0x1234 becomes 0x3412, and 0x0000 stays 0x0000.
  for (char16_t& u : text) u = static_cast<char16_t>((u >> 8) | (u << 8));
}

}  // namespace tessaro
