// Fuzzes the line store of the sockets' line mode with any bytes from the peer, any line
// end and any packet boundaries. Every line handed out must end at its first line end,
// and no byte may be lost or invented: lines, dropped bytes and held bytes add up to the
// input, and without a drop they are the input itself.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "net/linebuffer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const size_t endLength = 1 + data[0] % 3;
  if (size < 2 + endLength) return 0;
  const std::string lineEnd(reinterpret_cast<const char*>(data + 1), endLength);
  const uint8_t chunking = data[1 + endLength];
  const size_t limit = 4 + chunking % 61;
  const std::string input(reinterpret_cast<const char*>(data + 2 + endLength),
                          size - 2 - endLength);

  tessaro::net::TLineBuffer buffer;
  buffer.SetLineEnd(lineEnd);
  std::string lines;
  size_t at = 0;
  size_t step = 1;
  while (at < input.size()) {
    step = (step * 5 + chunking) % 17 + 1;
    const size_t length = std::min(step, input.size() - at);
    buffer.Append(input.data() + at, length);
    at += length;
    while (const size_t lineLength = buffer.FindLine()) {
      std::string line(lineLength, '\0');
      if (buffer.Take(line.data(), lineLength) != lineLength) std::abort();
      if (line.size() < lineEnd.size() || line.find(lineEnd) != line.size() - lineEnd.size())
        std::abort();
      lines += line;
    }
    if (buffer.Held() > limit) buffer.DropOverlongLine();
  }
  if (lines.size() + buffer.DroppedBytes() + buffer.Held() != input.size()) std::abort();
  if (buffer.DroppedBytes() == 0 && lines + std::string(buffer.Data(), buffer.Held()) != input)
    std::abort();
  return 0;
}
