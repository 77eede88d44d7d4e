// The line protocol: checks of the peer's lines, the settings line, the chat escape.

#include "app/protocolereseau.h"

#include <arpa/inet.h>

#include <QString>

#include <charconv>
#include <string_view>

#include "app/outils.h"
#include "app/regles.h"
#include "net/socketlibrary.h"
#include "widgets/unisystem.h"

namespace tessaro {

namespace {

// Words are counted in the whole line, NUL bytes included.
std::string Mot(std::string_view ligne, int n) {
  return NthWord(ligne, n, static_cast<int>(std::min<size_t>(ligne.size(), INT32_MAX)));
}

// Where the first word starts and how many "#" open it, when it is "#"s then "!".
bool PremierMotEchappe(std::string_view texte, size_t& debut, size_t& dieses) {
  debut = texte.find_first_not_of(' ');
  if (debut == std::string_view::npos) return false;
  size_t p = debut;
  while (p < texte.size() && texte[p] == '#') ++p;
  dieses = p - debut;
  return dieses > 0 && p < texte.size() && texte[p] == '!';
}

// Reads the settings of words 2 to 10 over the base; false with the last bad word's number.
// `lus` tells the words that were read. A word is read when it is a number (digits only; the
// komi digits, ",", "-" and "."), and then by its value as the creator writes it ("0" or not,
// "1" or not). Beyond that only what the game cannot play is refused: a size the game does
// not offer, a Go handicap beyond the nine handicap points, a crosscut type but the two, a
// number too long for 32 bits.
bool LitConfiguration(std::string_view ligne, const TConfig2& base, TConfig2& config,
                      int32_t& champ, TChampsLus& lus) {
  config = base;
  champ = 0;
  lus = kTousLesChamps;
  const auto refuse = [&](int32_t n) {
    champ = n;
    lus = static_cast<TChampsLus>(lus & ~(1u << n));
  };
  // An integer word: digits only, and a value that fits.
  const auto entier = [&](int32_t n, int32_t& valeur) {
    if (LitEntierReseau(Mot(ligne, n), valeur)) return true;
    refuse(n);
    return false;
  };
  // A word read by its text (game, begin, rule, crosscut, one colour): any number, then "0"
  // (or "1") or not, as each field says.
  const auto chiffres = [&](int32_t n, std::string& mot) {
    mot = Mot(ligne, n);
    if (EstNombreEntier(mot)) return true;
    refuse(n);
    return false;
  };

  std::string mot;
  if (chiffres(2, mot)) config.Game = mot == "0" ? jeuGo : jeuAtariGo;

  // The size of the game the settings now hold (the joiner's own when word 2 was bad).
  int32_t valeur = 0;
  if (entier(3, valeur)) {
    if (TailleValide(config.Game, valeur))
      config.Size = valeur;
    else
      refuse(3);
  }

  // "0": the creator begins, so the joiner does not.
  if (chiffres(4, mot)) config.Begin = mot != "0";

  config.Opponent = adversaireReseau;

  // Any decimal text: the game start keeps the komi it had for a text it does not know.
  mot = Mot(ligne, 5);
  if (EstNombreDecimal(mot))
    config.Komi = mot;
  else
    refuse(5);

  if (chiffres(6, mot)) config.Rule = mot != "0" ? regleChinoise : regleJaponaise;

  // Go places at most nine handicap stones; Atari Go has none, whatever the word.
  if (entier(7, valeur)) {
    if (config.Game != jeuGo || HandicapValide(valeur))
      config.Handicap = valeur;
    else
      refuse(7);
  }

  if (chiffres(8, mot)) config.Crosscut = mot == "1";

  // The crosscut start and its memo line know the two types only.
  if (entier(9, valeur)) {
    if (TypeCrosscutValide(valeur))
      config.CrosscutType = valeur;
    else
      refuse(9);
  }

  if (chiffres(10, mot)) config.OneColor = mot == "1";

  return champ == 0;
}

TDecisionLigne Refus(int32_t texte, std::string ligne) {
  TDecisionLigne d;
  d.Genre = TGenreLigne::Refus;
  d.Texte = texte;
  d.Ligne = std::move(ligne);
  return d;
}

}  // namespace

std::string LigneSansFin(std::string_view brute) {
  if (!brute.empty() && brute.back() == '\n') brute.remove_suffix(1);
  if (!brute.empty() && brute.back() == '\r') brute.remove_suffix(1);
  return std::string(brute);
}

bool LitEntierReseau(std::string_view texte, int32_t& valeur) {
  if (!EstNombreEntier(texte)) return false;
  int32_t v = 0;
  const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), v);
  if (erreur != std::errc() || fin != texte.data() + texte.size()) return false;
  valeur = v;
  return true;
}

TDecisionLigne AnalyseLigne(std::string_view brute, const TEtatReseau& etat) {
  std::string ligne = LigneSansFin(brute);
  const std::string commande = Mot(ligne, 1);

  if (commande == "#!play") {
    int32_t x = 0, y = 0;
    // Exactly a point: two numbers and nothing after them.
    if (!LitEntierReseau(Mot(ligne, 2), x) || !LitEntierReseau(Mot(ligne, 3), y) ||
        !Mot(ligne, 4).empty())
      return Refus(texteCoupIllisible, std::move(ligne));
    if (!etat.PartieCommencee) return Refus(texteCoupAvantPartie, std::move(ligne));
    if (etat.Trait == personne) return Refus(texteCoupApresFin, std::move(ligne));
    if (etat.Trait != etat.CouleurAdversaire) return Refus(texteCoupHorsTour, std::move(ligne));
    TDecisionLigne d;
    d.Genre = TGenreLigne::Coup;
    d.X = x;
    d.Y = y;
    d.Ligne = std::move(ligne);
    return d;
  }

  if (commande == "#!conf") {
    // Only the joining side takes settings, and only its first settings line, before its
    // game: a running game is never reset from the other side.
    if (etat.Createur || etat.ConfigurationRecue || etat.PartieCommencee)
      return Refus(texteConfigurationRefusee, std::move(ligne));
    TDecisionLigne d;
    d.Ligne = std::move(ligne);
    // A bad line starts nothing; the words read from it are still the settings received.
    d.Genre = LitConfiguration(d.Ligne, etat.Base, d.Config, d.Champ, d.ChampsLus)
                  ? TGenreLigne::Configuration
                  : TGenreLigne::ConfigurationInvalide;
    return d;
  }

  TDecisionLigne d;
  d.Ligne = DesechappeDiscussion(ligne);
  return d;
}

std::string LigneConfiguration(const TConfig2& c) {
  const auto champ = [](const std::string& valeur) { return valeur + " "; };
  return "#!conf " + champ(c.Game == jeuGo ? "0" : "1") + champ(std::to_string(c.Size)) +
         champ(c.Begin ? "0" : "1") + champ(c.Komi) + champ(c.Rule == regleJaponaise ? "0" : "1") +
         champ(std::to_string(c.Handicap)) + champ(c.Crosscut ? "1" : "0") +
         champ(std::to_string(c.CrosscutType)) + champ(c.OneColor ? "1" : "0");
}

std::vector<std::u16string> DecritConfiguration(const TConfig2& c, TSourceTextes& textes,
                                                TChampsLus lus) {
  const auto lu = [lus](int n) { return (lus & (1u << n)) != 0; };
  std::vector<std::u16string> lignes;
  const bool go = c.Game == jeuGo;
  const std::u16string taille = UTF8ToWide(std::to_string(c.Size));
  if (lu(3)) lignes.push_back((go ? u"Go " : u"AtariGo ") + taille + u"x" + taille);
  if (lu(4) && c.Begin) lignes.push_back(textes.Text(63));
  if (go) {
    if (lu(5)) lignes.push_back(textes.Text(33) + UTF8ToWide(c.Komi));
    if (lu(6)) lignes.push_back(textes.Text(c.Rule == regleJaponaise ? 64 : 65));
    if (lu(7)) lignes.push_back(textes.Text(37) + UTF8ToWide(std::to_string(c.Handicap)));
  } else {
    if (lu(8) && c.Crosscut) lignes.push_back(textes.Text(83));
    if (lu(9) && (c.Size == 7 || c.Size == 9))
      lignes.push_back(textes.Text(83) + u" " + textes.Text(84 + c.CrosscutType));
  }
  if (lu(10) && c.OneColor) lignes.push_back(textes.Text(86));
  return lignes;
}

std::string EchappeDiscussion(std::string_view texte) {
  std::string out(texte);
  size_t debut = 0, dieses = 0;
  if (PremierMotEchappe(texte, debut, dieses)) out.insert(debut, 1, '#');
  return out;
}

std::string DesechappeDiscussion(std::string_view texte) {
  std::string out(texte);
  size_t debut = 0, dieses = 0;
  if (PremierMotEchappe(texte, debut, dieses) && dieses >= 2) out.erase(debut, 1);
  return out;
}

bool DiscussionVide(std::u16string_view tapee) {
  return tapee.find_first_not_of(u" \t\r\n") == std::u16string_view::npos;
}

std::string LigneDiscussion(std::u16string_view tapee) {
  std::u16string texte(tapee);
  for (char16_t& c : texte)
    if (c == u'\r' || c == u'\n') c = u' ';
  // Built from the code units as they stand: the UTF-16 reader would take a leading U+FFFE for a
  // swapped byte-order mark and turn the whole message around.
  const QString q(reinterpret_cast<const QChar*>(texte.data()),
                  static_cast<qsizetype>(texte.size()));
  return EchappeDiscussion(q.toUtf8().toStdString());
}

std::u16string TexteAffichable(std::string_view utf8) {
  std::u16string texte =
      QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toStdU16String();
  for (char16_t& c : texte)
    if ((c < 0x20 && c != u'\t') || c == 0x7F || c == 0x85 || c == 0x2028 || c == 0x2029)
      c = 0xFFFD;
  return texte;
}

bool EstAdresseLocale(std::string_view adresse, const std::vector<std::string>& locales) {
  const std::string a = net::TrimText(adresse);
  if (net::IsDottedIp(a)) {
    // The first byte in network order: 0.x.x.x and 127.x.x.x reach this computer.
    const uint32_t premier = ntohl(inet_addr(a.c_str())) >> 24;
    if (premier == 0 || premier == 127) return true;
  }
  for (const std::string& locale : locales)
    if (net::TrimText(locale) == a) return true;
  return false;
}

}  // namespace tessaro
