/*
 * Loads the interface languages from named resources and words texts in the current one. Charge
 * reads the list of four lines per language, fetches each language's text resource, and replaces
 * the held languages only once all have loaded, so a failure keeps the previous set and the
 * current index. Each text list gets an empty line in front so that text N sits at index N, which
 * Texte relies on. FormatTexte fills "%s" placeholders in order from a list of values.
 */
#include "app/langues.h"

#include <algorithm>

#include "platform/resources.h"

namespace tessaro {

namespace {

// Only ASCII letters change; every other byte, including those of a multibyte character, passes
// through as it is.
std::string majuscules(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; });
  return s;
}

// Drops the extension of a glyph file name: the bitmap resources carry the bare name.
std::string sansExtension(const std::string& file) {
  // Only the last dot counts: "fr.menu.bmp" gives "fr.menu", and a name with no dot stays whole.
  const size_t dot = file.rfind('.');
  return dot == std::string::npos ? file : file.substr(0, dot);
}

}  // namespace

bool TLangues::Charge(std::string& error) {
  return Charge([](const std::string& name) { return platform::LoadResource("RCDATA", name); },
                error);
}

bool TLangues::Charge(const Recherche& recherche, std::string& error) {
  const std::optional<std::string> liste = recherche("LANGUERES");
  if (!liste) {
    error = "The language list LANGUERES is missing.";
    return false;
  }
  TUniStringList lignes;
  lignes.LoadFromStream(*liste);
  // An empty list, or one whose line count is not a multiple of four (say 6), is refused before
  // any language is built.
  if (lignes.Count() < 4 || lignes.Count() % 4 != 0) {
    error = "The language list LANGUERES does not hold four lines per language.";
    return false;
  }
  std::vector<TLangue> langues;
  // The bound i + 3 < Count keeps all four reads of a group inside the list.
  for (int i = 0; i + 3 < lignes.Count(); i += 4) {
    TLangue l;
    l.Nom = lignes.Get(i);
    l.Ressource = majuscules(WideToStringCP(lignes.Get(i + 1), CP_ACP));
    l.GlypheMenu = sansExtension(WideToStringCP(lignes.Get(i + 2), CP_ACP));
    l.GlypheBarre = sansExtension(WideToStringCP(lignes.Get(i + 3), CP_ACP));
    const std::optional<std::string> textes = recherche(l.Ressource);
    if (!textes) {
      error = "The interface texts " + l.Ressource + " are missing.";
      return false;
    }
    l.Textes = std::make_unique<TUniStringList>();
    l.Textes->LoadFromStream(*textes);
    // Without this empty first entry, text 1 would sit at index 0.
    l.Textes->Insert(0, u"");
    langues.push_back(std::move(l));
  }
  langues_ = std::move(langues);
  // A reload with fewer languages than before (current 3, now 2 languages) sends the selection
  // back to the first.
  if (courante_ >= Count()) courante_ = 0;
  return true;
}

bool TLangues::Selectionne(int index) {
  if (index < 0 || index >= Count()) return false;
  courante_ = index;
  return true;
}

std::u16string TLangues::Texte(int n) const {
  // Also covers no language loaded at all: Count() is 0, and courante_ is never negative.
  if (courante_ >= Count()) return {};
  const TUniStringList& textes = *langues_[static_cast<size_t>(courante_)].Textes;
  // Index 0 is the inserted empty line, so 0, negatives and numbers past the last line all give an
  // empty text.
  if (n < 1 || n >= textes.Count()) return {};
  return textes.Get(n);
}

namespace {

template <class Valeurs>
std::u16string formate(std::u16string_view modele, const Valeurs& valeurs) {
  std::u16string out;
  auto valeur = valeurs.begin();
  size_t p = 0;
  // Each search starts at p, just past the previous placeholder, so inserted values are never
  // scanned. Example: "%s vs %s" with {"A"}: "A" replaces the first, p becomes 2, values run out,
  // and " vs %s" is appended, giving "A vs %s".
  for (size_t at = modele.find(u"%s"); at != std::u16string_view::npos && valeur != valeurs.end();
       at = modele.find(u"%s", p)) {
    out.append(modele.substr(p, at - p));
    out.append(*valeur++);
    p = at + 2;
  }
  out.append(modele.substr(p));
  return out;
}

}  // namespace

std::u16string FormatTexte(std::u16string_view modele,
                           std::initializer_list<std::u16string_view> valeurs) {
  return formate(modele, valeurs);
}

std::u16string FormatTexte(std::u16string_view modele, const std::vector<std::u16string>& valeurs) {
  return formate(modele, valeurs);
}

}  // namespace tessaro
