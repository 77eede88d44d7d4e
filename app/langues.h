#pragma once
// The interface languages. The resource "LANGUERES" lists them, four lines each: display
// name, name of the text resource, menu glyph file, tool-bar glyph file. Each text resource
// holds one text per line; text number N is line N counted from 1, and interface texts are
// always fetched by number from the current language at the moment they are shown.

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/hote.h"
#include "widgets/unistrings.h"

namespace tessaro {

struct TLangue {
  std::u16string Nom;      // display name, also text 1
  std::string Ressource;   // text resource, looked up in upper case
  std::string GlypheMenu;  // bitmap names (file names without extension)
  std::string GlypheBarre;
  std::unique_ptr<TUniStringList> Textes;  // line 0 empty, so that text N is line N
};

// An interface text to word later, in the language current then: its number and its values.
// Start-up errors come before the language is chosen, and are shown once it is.
struct TTexteDiffere {
  int32_t Numero = 0;
  std::vector<std::u16string> Valeurs;
};

// The text with each "%s" replaced, in order, by the next value; a "%s" past the last value
// is left as it stands. Values are inserted as they are, never searched for "%s" again.
std::u16string FormatTexte(std::u16string_view modele,
                           std::initializer_list<std::u16string_view> valeurs);
std::u16string FormatTexte(std::u16string_view modele, const std::vector<std::u16string>& valeurs);

class TLangues {
 public:
  // Finds a resource of type RCDATA by name; the default looks in the executable.
  using Recherche = std::function<std::optional<std::string>(const std::string& name)>;

  // Loads "LANGUERES" and every language's texts. False, with the reason, when a resource
  // is missing or malformed; the languages loaded before stay as they were.
  bool Charge(std::string& error);
  bool Charge(const Recherche& recherche, std::string& error);

  int Count() const { return static_cast<int>(langues_.size()); }
  const TLangue& Langue(int index) const { return langues_.at(static_cast<size_t>(index)); }

  int Courante() const { return courante_; }
  // False, and no change, for an index that is not a language.
  bool Selectionne(int index);

  // Text number n of the current language; empty when there is no such text.
  std::u16string Texte(int n) const;
  // The deferred text worded in the current language.
  std::u16string Texte(const TTexteDiffere& texte) const {
    return FormatTexte(Texte(texte.Numero), texte.Valeurs);
  }

 private:
  std::vector<TLangue> langues_;
  int courante_ = 0;
};

// The texts of the current language, for the routines that take only a source of texts (the
// readers and writers of files, the pages).
class TTextesLangues : public TSourceTextes {
 public:
  explicit TTextesLangues(const TLangues& langues) : langues_(langues) {}
  std::u16string Text(int32_t n) override { return langues_.Texte(n); }

 private:
  const TLangues& langues_;
};

}  // namespace tessaro
