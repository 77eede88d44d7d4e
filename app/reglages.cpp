#include "app/reglages.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "app/lecturefichier.h"
#include "app/outils.h"
#include "widgets/unifiles.h"
#include "widgets/unisystem.h"

namespace tessaro {

namespace {

constexpr const char* kConfig = "CONFIGURATION";
constexpr const char* kGeneral = "GENERAL";
constexpr size_t kTailleMaxIni = size_t(1) << 20;

// True when the text after a mark is not in the encoding the mark names, as when an editor
// put a mark before text of another encoding: read as the mark says, no header or key would
// read, every setting would take its default and be written back in a second section.
// UTF-8 must be well formed. UTF-16 must pair its surrogates and hold at least one character
// below U+0080: every header, key, comment and line end is written with them, while 8-bit
// text, or UTF-16 of the other byte order, read as UTF-16 gives none. An odd last byte of
// UTF-16 is kept as it was and does not count.
bool encodageFaux(TTextEncoding encodage, std::string_view reste) {
  if (encodage == TTextEncoding::teUtf8) return !reste.empty() && UTF8ToWide(reste).empty();
  const bool le = encodage == TTextEncoding::teUtf16LE;
  bool ascii = false;
  bool attendBas = false;  // a high surrogate waits for its low one
  for (size_t i = 0; i + 1 < reste.size(); i += 2) {
    const auto b0 = static_cast<unsigned char>(reste[i]);
    const auto b1 = static_cast<unsigned char>(reste[i + 1]);
    const char16_t u = static_cast<char16_t>(le ? b0 | (b1 << 8) : (b0 << 8) | b1);
    const bool haut = u >= 0xD800 && u <= 0xDBFF;
    const bool bas = u >= 0xDC00 && u <= 0xDFFF;
    if (bas != attendBas) return true;
    attendBas = haut;
    ascii = ascii || u < 0x80;
  }
  return attendBas || (reste.size() >= 2 && !ascii);
}

// A character U+FEFF or U+FFFE after the mark: a second mark where only blanks come before it
// on its line, as when a file was saved twice over with marks (the line it starts would read
// as neither header nor key); otherwise a character inside a line (a host name pasted with
// it). The reader refuses both alike, as it always has: a mark may also have been glued to a
// line's end by a file appended to another without a last line end, and it cannot tell that
// one from a character of a value. The number of the interface text that says which.
int32_t marqueEnTrop(bool debutDeLigne) {
  return debutDeLigne ? texteFichierDeuxMarques : texteFichierCaractereMarque;
}

// Why the reader refuses these bytes as a settings file: the number of the interface text
// that says so, or 0 when it takes them. A file too large to be a settings file; a mark
// followed by a second one, right after it or further on, or a U+FEFF or U+FFFE in a line
// (above); a marked text not in its mark's encoding (above); a NUL (a UTF-16 file that lost
// its mark, or a damaged one). Read as they are, all but the first and a character inside a
// line would lose settings and be written back with a second section.
int32_t refus(std::string_view bytes) {
  if (bytes.size() > kTailleMaxIni) return texteFichierTropGrand;
  size_t position = 0;
  const TTextEncoding encodage = DetectTextEncoding(bytes, position);
  const std::string_view reste = bytes.substr(position);
  const bool utf16 = encodage == TTextEncoding::teUtf16LE || encodage == TTextEncoding::teUtf16BE;
  if (position > 0)
    for (std::string_view marque : {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"})
      if (reste.substr(0, marque.size()) == marque) return texteFichierDeuxMarques;
  if (utf16) {
    bool blancs = true;  // only blanks since the line began
    for (size_t i = 0; i + 1 < reste.size(); i += 2) {
      if (reste[i] == '\0' && reste[i + 1] == '\0') return texteFichierCaractereNul;
      const auto b0 = static_cast<unsigned char>(reste[i]);
      const auto b1 = static_cast<unsigned char>(reste[i + 1]);
      if ((b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF)) return marqueEnTrop(blancs);
      const char16_t u = encodage == TTextEncoding::teUtf16LE ? char16_t(b0 | (b1 << 8))
                                                              : char16_t((b0 << 8) | b1);
      blancs = u == u'\n' || u == u'\r' || ((u == u' ' || u == u'\t') && blancs);
    }
  } else if (reste.find('\0') != std::string_view::npos) {
    return texteFichierCaractereNul;
  }
  if (encodage == TTextEncoding::teUtf8) {
    const size_t at = std::min(reste.find("\xEF\xBB\xBF"), reste.find("\xEF\xBF\xBE"));
    if (at != std::string_view::npos) {
      const size_t ligne = reste.find_last_of("\r\n", at);
      const size_t debut = ligne == std::string_view::npos ? 0 : ligne + 1;
      return marqueEnTrop(reste.substr(debut, at - debut).find_first_not_of(" \t") ==
                          std::string_view::npos);
    }
  }
  if (position > 0 && encodageFaux(encodage, reste)) return texteFichierEncodageFaux;
  return 0;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

bool memeNom(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Host names are stored as UTF-8; an older file may hold 8-bit text.
std::u16string versLarge(const std::string& bytes) {
  const std::u16string utf8 = UTF8ToWide(bytes);
  if (!utf8.empty() || bytes.empty()) return utf8;
  return StringToWideCP(bytes, CP_ACP);
}

}  // namespace

TFichierIni::TFichierIni(std::filesystem::path file) : file_(std::move(file)) {}

bool TFichierIni::Charge(TSourceTextes& textes, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) {
    ChargeTexte("");
    return true;
  }
  std::string bytes;
  if (!LitFichierBorne(file_, kTailleMaxIni, textes, bytes, error)) return false;
  return ChargeOctets(bytes, textes, error);
}

bool TFichierIni::ChargeOctets(std::string_view bytes, TSourceTextes& textes, std::string& error) {
  if (const int32_t n = refus(bytes)) {
    error = MessageTexte(textes, n);
    return false;
  }
  ChargeTexte(bytes);
  return true;
}

char16_t TFichierIni::Unite(std::string_view bytes, size_t at) const {
  const auto b = [&](size_t i) {
    return static_cast<char16_t>(static_cast<unsigned char>(bytes[i]));
  };
  switch (encodage_) {
    case TTextEncoding::teUtf16LE: return static_cast<char16_t>(b(at) | (b(at + 1) << 8));
    case TTextEncoding::teUtf16BE: return static_cast<char16_t>((b(at) << 8) | b(at + 1));
    default: return b(at);
  }
}

std::string TFichierIni::Encode(std::string_view text) const {
  if (!Utf16()) return std::string(text);
  const bool le = encodage_ == TTextEncoding::teUtf16LE;
  std::string bytes;
  for (char16_t u : versLarge(std::string(text))) {
    bytes.push_back(static_cast<char>(le ? u & 0xFF : u >> 8));
    bytes.push_back(static_cast<char>(le ? u >> 8 : u & 0xFF));
  }
  return bytes;
}

std::string TFichierIni::Decode(std::string_view brut) const {
  if (!Utf16()) return std::string(brut);
  std::u16string text;
  for (size_t i = 0; i + 1 < brut.size(); i += 2) text.push_back(Unite(brut, i));
  return WideToUTF8(text);
}

void TFichierIni::ChargeTexte(std::string_view bytes) {
  lignes_.clear();
  size_t position = 0;
  encodage_ = DetectTextEncoding(bytes, position);
  marque_ = std::string(bytes.substr(0, position));
  finLigne_ = "\n";
  const size_t unite = Utf16() ? 2 : 1;
  const size_t fin = bytes.size() - (bytes.size() - position) % unite;
  reste_ = std::string(bytes.substr(fin));

  bool premiereFin = true;
  std::string section;
  auto ajoute = [&](size_t debut, size_t finTexte, size_t finLigne) {
    Ligne l;
    l.brut = std::string(bytes.substr(debut, finTexte - debut));
    l.fin = std::string(bytes.substr(finTexte, finLigne - finTexte));
    if (premiereFin && !l.fin.empty()) {
      finLigne_ = Decode(l.fin);
      premiereFin = false;
    }
    const std::string texte = Decode(l.brut);
    const std::string_view line = trim(texte);
    if (!line.empty() && line.front() == '[') {
      // A header without its closing bracket is damaged: neither a section nor a key.
      if (line.find(']') != std::string_view::npos)
        section = std::string(trim(line.substr(1, line.find(']') - 1)));
    } else if (!line.empty() && line.front() != ';' && line.find('=') != std::string_view::npos) {
      const size_t eq = line.find('=');
      l.cle = std::string(trim(line.substr(0, eq)));
      l.valeur = std::string(trim(line.substr(eq + 1)));
    }
    l.section = section;
    lignes_.push_back(std::move(l));
  };
  // A line ends at CR LF, at a lone LF or at a lone CR, whatever made the file.
  size_t debut = position;
  for (size_t i = position; i < fin; i += unite) {
    const char16_t u = Unite(bytes, i);
    if (u != u'\n' && u != u'\r') continue;
    size_t finLigne = i + unite;
    if (u == u'\r' && finLigne < fin && Unite(bytes, finLigne) == u'\n') finLigne += unite;
    ajoute(debut, i, finLigne);
    debut = finLigne;
    i = finLigne - unite;
  }
  if (debut < fin) ajoute(debut, fin, fin);
}

std::string TFichierIni::Texte() const {
  size_t taille = marque_.size() + reste_.size();
  for (const Ligne& l : lignes_) taille += l.brut.size() + l.fin.size();
  std::string out;
  out.reserve(taille);
  out += marque_;
  for (const Ligne& l : lignes_) {
    out += l.brut;
    out += l.fin;
  }
  return out += reste_;
}

int TFichierIni::Trouve(std::string_view section, std::string_view key) const {
  for (size_t i = 0; i < lignes_.size(); ++i)
    if (!lignes_[i].cle.empty() && memeNom(lignes_[i].section, section) &&
        memeNom(lignes_[i].cle, key))
      return static_cast<int>(i);
  return -1;
}

bool TFichierIni::Existe(std::string_view section, std::string_view key) const {
  return Trouve(section, key) >= 0;
}

std::string TFichierIni::ReadString(std::string_view section, std::string_view key,
                                    const std::string& def) const {
  const int i = Trouve(section, key);
  return i < 0 ? def : lignes_[static_cast<size_t>(i)].valeur;
}

int32_t TFichierIni::ReadInteger(std::string_view section, std::string_view key,
                                 int32_t def) const {
  const std::string s = ReadString(section, key, "");
  std::string_view digits = s;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return def;
  return value;
}

bool TFichierIni::ReadBool(std::string_view section, std::string_view key, bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

TFichierIni::Ligne TFichierIni::Nouvelle(std::string section, std::string texte, std::string cle,
                                         std::string valeur) const {
  return Ligne{Encode(texte), Encode(finLigne_), std::move(section), std::move(cle),
               std::move(valeur)};
}

void TFichierIni::Insere(size_t index, Ligne ligne) {
  // A last line without a line end gets one, so that it stays a line of its own.
  if (index > 0 && lignes_[index - 1].fin.empty()) lignes_[index - 1].fin = Encode(finLigne_);
  lignes_.insert(lignes_.begin() + static_cast<std::ptrdiff_t>(index), std::move(ligne));
}

void TFichierIni::WriteString(std::string_view section, std::string_view key,
                              const std::string& value) {
  // Keep the value on one line, and free of the NUL that the reader refuses.
  std::string v;
  for (char c : value) v.push_back(c == '\n' || c == '\r' || c == '\0' ? ' ' : c);
  v = std::string(trim(v));
  const int i = Trouve(section, key);
  if (i >= 0) {
    Ligne& l = lignes_[static_cast<size_t>(i)];
    if (l.valeur == v) return;  // the line stays exactly as it was written
    l.valeur = v;
    l.brut = Encode(l.cle + "=" + v);
    return;
  }
  Ligne l = Nouvelle(std::string(section), std::string(key) + "=" + v, std::string(key), v);
  // After the last line of the section, or in a new section at the end.
  int dernier = -1;
  for (size_t j = 0; j < lignes_.size(); ++j) {
    if (memeNom(lignes_[j].section, section)) dernier = static_cast<int>(j);
  }
  if (dernier < 0) {
    Insere(lignes_.size(), Nouvelle(std::string(section), "[" + std::string(section) + "]"));
    Insere(lignes_.size(), std::move(l));
  } else {
    // Blank lines closing the section stay after the new key.
    while (dernier > 0 && lignes_[static_cast<size_t>(dernier)].cle.empty() &&
           trim(Decode(lignes_[static_cast<size_t>(dernier)].brut)).empty())
      --dernier;
    Insere(static_cast<size_t>(dernier) + 1, std::move(l));
  }
}

void TFichierIni::WriteInteger(std::string_view section, std::string_view key, int32_t value) {
  WriteString(section, key, std::to_string(value));
}

void TFichierIni::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

size_t TFichierIni::TailleAuPlus(const std::vector<CleLarge>& cles) const {
  size_t taille = Texte().size();
  const size_t fin = Encode(finLigne_).size();
  std::vector<std::string_view> nouvelles;  // sections that would be added
  bool ajout = false;
  for (const CleLarge& c : cles) {
    const size_t large =
        Encode(std::string(c.key) + "=" + std::string(c.valeur)).size();
    if (const int i = Trouve(c.section, c.key); i >= 0) {
      const size_t actuelle = lignes_[static_cast<size_t>(i)].brut.size();
      taille += large > actuelle ? large - actuelle : 0;
      continue;
    }
    ajout = true;
    taille += large + fin;
    const bool existe =
        std::any_of(lignes_.begin(), lignes_.end(),
                    [&](const Ligne& l) { return memeNom(l.section, c.section); }) ||
        std::any_of(nouvelles.begin(), nouvelles.end(),
                    [&](std::string_view n) { return memeNom(n, c.section); });
    if (!existe) {
      nouvelles.push_back(c.section);
      taille += Encode("[" + std::string(c.section) + "]").size() + fin;
    }
  }
  // A last line without its line end gets one before a new line.
  if (ajout && !lignes_.empty() && lignes_.back().fin.empty()) taille += fin;
  return taille;
}

bool TFichierIni::UpdateFile(TSourceTextes& textes, std::string& error) const {
  const std::string texte = Texte();
  // Never write what the reader would refuse at the next start: the file stays as it was.
  if (const int32_t n = refus(texte)) {
    error = MessageTexte(textes, texteReglagesNonEnregistres,
                         {NomFichierAffiche(file_), textes.Text(n)});
    return false;
  }
  try {
    WriteFileAtomically(file_, texte);
  } catch (const EFileError& e) {
    error = MessageErreurFichier(textes, e);
    return false;
  }
  return true;
}

// ---- the game's settings ----------------------------------------------------------------------

std::filesystem::path SettingsFilePath() {
  const std::filesystem::path folder = ExecutableFolder();
  if (::access(folder.c_str(), W_OK) == 0) return folder / nomFichierIni;
  std::filesystem::path config;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
    config = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home)
    config = std::filesystem::path(home) / ".config";
  else
    config = std::filesystem::temp_directory_path();
  config /= "Tessaro3D";
  std::error_code ec;
  std::filesystem::create_directories(config, ec);
  return config / nomFichierIni;
}

namespace {

// Whether the profile keeps room for the game's keys at their widest: start-up refuses one
// that does not, since every later save of it would be refused.
bool APlacePourLesCles(const TFichierIni& ini) {
  return TailleAvecLesCles(ini) <= kTailleMaxIni;
}

// Writes the profile unless the next start would refuse it: beyond what the reader refuses
// (UpdateFile's own check), a profile without room for the game's keys at their widest. The
// file then stays as it was.
bool EcritRelisible(const TFichierIni& ini, TSourceTextes& textes, std::string& error) {
  if (!APlacePourLesCles(ini) && refus(ini.Texte()) == 0) {
    error = MessageTexte(textes, texteReglagesNonEnregistres,
                         {NomFichierAffiche(ini.FileName()), textes.Text(texteReglagesSansPlace)});
    return false;
  }
  return ini.UpdateFile(textes, error);
}

}  // namespace

bool CreateIniDefaults(TFichierIni& ini, TSourceTextes& textes, std::string& error) {
  ini.ChargeTexte("");
  ini.WriteInteger(kConfig, "Game", 0);
  ini.WriteInteger(kConfig, "Size", 9);
  ini.WriteBool(kConfig, "Begin", true);
  ini.WriteInteger(kConfig, "Opponnent", 0);
  ini.WriteInteger(kConfig, "Level", 1);
  ini.WriteString(kConfig, "Komi", "5.5");
  ini.WriteInteger(kConfig, "Rule", 0);
  ini.WriteInteger(kConfig, "Handicap", 0);
  ini.WriteBool(kConfig, "NetWorkCreate", true);
  ini.WriteString(kConfig, "HostCreate", "127.0.0.1");
  ini.WriteString(kConfig, "HostJoin", "127.0.0.1");
  ini.WriteInteger(kGeneral, "Language", langueDefaut);
  ini.WriteBool(kConfig, "Crosscut", true);
  ini.WriteInteger(kConfig, "CrosscutType", 0);
  ini.WriteBool(kConfig, "OneColor", false);
  return EcritRelisible(ini, textes, error);
}

size_t TailleAvecLesCles(const TFichierIni& ini) {
  // A number in its widest form (no komi is wider), and host names of the widest characters:
  // one outside the Basic Multilingual Plane, as a host name is written (six bytes in UTF-8,
  // a three-byte sequence for each of its two UTF-16 units; four bytes in UTF-16).
  const std::string nombre = "-2147483648";
  const std::string large = WideToUTF8(u"\U00020BB7");
  std::string hote;
  for (size_t i = 0; i < longueurHoteReservee; ++i) hote += large;
  std::vector<TFichierIni::CleLarge> cles;
  for (const char* cle : {"Game", "Size", "Begin", "Opponnent", "Level", "Komi", "Rule",
                          "Handicap", "NetWorkCreate", "Crosscut", "CrosscutType", "OneColor"})
    cles.push_back({kConfig, cle, nombre});
  cles.push_back({kConfig, "HostCreate", hote});
  cles.push_back({kConfig, "HostJoin", hote});
  cles.push_back({kGeneral, "Language", nombre});
  return ini.TailleAuPlus(cles);
}

std::unique_ptr<TFichierIni> OpenSettingsFile(const std::filesystem::path& file,
                                              TSourceTextes& textes, std::string& error) {
  auto ini = std::make_unique<TFichierIni>(file);
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    if (!CreateIniDefaults(*ini, textes, error)) return nullptr;
    return ini;
  }
  // A file the reader refuses, or one without room for the keys (read now, every later save
  // would be refused), is left as it was, as a damaged one.
  std::string raison;
  if (!ini->Charge(textes, raison)) {
    error =
        MessageTexte(textes, texteReglagesIgnores, {NomFichierAffiche(file), UTF8ToWide(raison)});
  } else if (!APlacePourLesCles(*ini)) {
    error = MessageTexte(textes, texteReglagesIgnores,
                         {NomFichierAffiche(file), textes.Text(texteReglagesSansPlace)});
  } else {
    return ini;
  }
  // The refusal names the copy of the file's new content that a save cut short left beside
  // it, when this same check would open that copy.
  error = RefusAvecCopieGardee(textes, file, error, kTailleMaxIni, [&](std::string_view copie) {
    TFichierIni lu(file);
    THoteMuet muet;
    std::string e;
    return lu.ChargeOctets(copie, muet, e) && APlacePourLesCles(lu);
  });
  return nullptr;
}

void ReadIni(const TFichierIni& ini, TConfig2& edited, int32_t& language, int32_t languageCount) {
  const int32_t game = ini.ReadInteger(kConfig, "Game", 0);
  if (game == jeuGo || game == jeuAtariGo) edited.Game = game;
  const int32_t size = ini.ReadInteger(kConfig, "Size", 9);
  edited.Size = TailleValide(edited.Game, size) ? size : 9;
  edited.Begin = ini.ReadBool(kConfig, "Begin", true);
  const int32_t opponent = ini.ReadInteger(kConfig, "Opponnent", 0);
  if (opponent == adversaireOrdinateur || opponent == adversaireReseau) edited.Opponent = opponent;
  const int32_t level = ini.ReadInteger(kConfig, "Level", 1);
  edited.Level = NiveauValide(level) ? level : 1;
  const std::string komi = ini.ReadString(kConfig, "Komi", "5.5");
  edited.Komi = KomiValide(komi) ? komi : "5.5";
  const int32_t rule = ini.ReadInteger(kConfig, "Rule", 0);
  if (rule == 0) edited.Rule = regleJaponaise;
  if (rule == 1) edited.Rule = regleChinoise;
  const int32_t handicap = ini.ReadInteger(kConfig, "Handicap", 0);
  edited.Handicap = HandicapValide(handicap) ? handicap : 0;
  edited.NetWorkCreate = ini.ReadBool(kConfig, "NetWorkCreate", true);
  edited.HostCreate = versLarge(ini.ReadString(kConfig, "HostCreate", "127.0.0.1"));
  edited.HostJoin = versLarge(ini.ReadString(kConfig, "HostJoin", "127.0.0.1"));
  edited.Crosscut = ini.ReadBool(kConfig, "Crosscut", true);
  const int32_t type = ini.ReadInteger(kConfig, "CrosscutType", 0);
  edited.CrosscutType = TypeCrosscutValide(type) ? type : 0;
  edited.OneColor = ini.ReadBool(kConfig, "OneColor", true);
  const int32_t lang = ini.ReadInteger(kGeneral, "Language", langueDefaut);
  language = (lang >= 0 && lang < languageCount) ? lang : langueDefaut;
}

bool WriteIni(TFichierIni& ini, const TConfig2& edited, int32_t language, TSourceTextes& textes,
              std::string& error) {
  ini.WriteInteger(kConfig, "Game", edited.Game);
  ini.WriteInteger(kConfig, "Size", edited.Size);
  ini.WriteBool(kConfig, "Begin", edited.Begin);
  ini.WriteInteger(kConfig, "Opponnent", edited.Opponent);
  ini.WriteInteger(kConfig, "Level", edited.Level);
  ini.WriteString(kConfig, "Komi", edited.Komi);
  ini.WriteInteger(kConfig, "Rule", edited.Rule != regleJaponaise ? 1 : 0);
  ini.WriteInteger(kConfig, "Handicap", edited.Handicap);
  ini.WriteBool(kConfig, "NetWorkCreate", edited.NetWorkCreate);
  ini.WriteString(kConfig, "HostCreate", WideToUTF8(edited.HostCreate));
  ini.WriteString(kConfig, "HostJoin", WideToUTF8(edited.HostJoin));
  ini.WriteInteger(kGeneral, "Language", language);
  ini.WriteBool(kConfig, "Crosscut", edited.Crosscut);
  ini.WriteInteger(kConfig, "CrosscutType", edited.CrosscutType);
  ini.WriteBool(kConfig, "OneColor", edited.OneColor);
  return EcritRelisible(ini, textes, error);
}

}  // namespace tessaro
