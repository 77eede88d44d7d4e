/*
 * Both book loaders build a new engine book in its global variable, then hand it to one shared
 * reader. That reader fetches the bytes through the caller's lookup, or else the executable's
 * RCDATA resources, and on failure records an interface text to word later. The word splitter is a
 * single template behind an 8-bit overload and a UTF-16 overload. The other routines are thin
 * wrappers over the standard library, POSIX and Qt.
 */
#include "app/outils.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include <algorithm>
#include <ctime>
#include <memory>
#include <system_error>

#include "engine/moteur.h"
#include "platform/resources.h"
#include "widgets/unisystem.h"

namespace tessaro {

namespace {

template <typename Char>
std::basic_string<Char> nthWord(std::basic_string_view<Char> line, int n, int length) {
  if (line.empty() || n < 1 || length <= 0) return {};
  // The line is cut to `length` before it is split, so a word that crosses the limit is cut short:
  // "ab cd" with length 4 gives "c" as word 2.
  line = line.substr(0, std::min(line.size(), static_cast<size_t>(length)));
  size_t p = 0;
  for (int word = 1;; ++word) {
    while (p < line.size() && line[p] == Char(' ')) ++p;
    // Running out of text before reaching the n-th word gives the empty string; the loop only ends
    // through this return or the one below.
    if (p >= line.size()) return {};
    const size_t start = p;
    while (p < line.size() && line[p] != Char(' ')) ++p;
    if (word == n) return std::basic_string<Char>(line.substr(start, p - start));
  }
}

// Fills the book from the named resource; an empty book and the reason when that fails.
bool loadBook(moteur::TFuseki& book, const std::string& name, TTexteDiffere* error,
              const BookLookup& lookup) {
  const std::optional<std::string> bytes =
      lookup ? lookup(name) : platform::LoadResource("RCDATA", name);
  const std::u16string nom(name.begin(), name.end());
  std::string reason;
  TTexteDiffere echec;
  if (!bytes) {
    // The failure reason keeps the book's name as an argument; a damaged book also keeps the
    // reader's own reason, converted from UTF-8.
    echec = {texteLivreAbsent, {nom}};
  } else if (!book.ChargeDepuisFlux(*bytes, &reason)) {
    echec = {texteLivreAbime, {nom, UTF8ToWide(reason)}};
  } else {
    return true;
  }
  // The reason is dropped when `error` is null; the book created by the caller stays in its
  // variable either way.
  if (error) *error = std::move(echec);
  return false;
}

}  // namespace

bool LoadJosekiBook(int size, TTexteDiffere* error, const BookLookup& lookup) {
  // Freed first, so the old book is gone even when the new one fails to load.
  FreeJosekiBook();
  // For example, size 19 builds the corner book with 19 and 10.
  moteur::LivreJoseki = std::make_unique<moteur::TJoseki>(size, size / 2 + 1);
  return loadBook(*moteur::LivreJoseki, "JOSEKI", error, lookup);
}

bool LoadFusekiBook(int size, TTexteDiffere* error, const BookLookup& lookup) {
  FreeFusekiBook();
  moteur::LivreFuseki = std::make_unique<moteur::TFuseki>(size);
  // The resource name carries the size, so size 13 reads "FUSEKI13".
  return loadBook(*moteur::LivreFuseki, "FUSEKI" + std::to_string(size), error, lookup);
}

void FreeJosekiBook() { moteur::LivreJoseki.reset(); }

void FreeFusekiBook() { moteur::LivreFuseki.reset(); }

std::string NthWord(std::string_view line, int n, int length) { return nthWord(line, n, length); }

std::u16string NthWord(std::u16string_view line, int n, int length) {
  return nthWord(line, n, length);
}

bool EstNombreEntier(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool EstNombreDecimal(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || c == ',' || c == '-' || c == '.';
  });
}

std::filesystem::path ExecutableFolder() {
  std::error_code error;
  // The link exists on Linux; when it cannot be read, the current working directory stands in.
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  std::filesystem::path folder = error ? std::filesystem::current_path() : exe.parent_path();
  // Appending an empty component adds the trailing separator: "/opt/t" becomes "/opt/t/".
  return folder / "";  // ends with the separator
}

std::string TodayText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // The reentrant form fills this local struct rather than a shared static one.
  localtime_r(&now, &local);
  char text[16];
  // The ten characters and the terminator fit easily in 16 bytes.
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

bool OpenUrl(const std::string& address) {
  return QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}

void NeRienFaire() {}

}  // namespace tessaro
