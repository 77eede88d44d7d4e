// Writes, for each fuzz target, seeds at the size limit of what its loader reads and just past
// it, so that a short fuzz run goes through the large-input paths from its first inputs (and
// libFuzzer, which takes inputs up to its largest seed, keeps making large ones). A loader
// without a size limit of its own gets one input of 1 MiB. The seeds are made here rather than
// stored: most of them are megabytes of repetition.
//
// Usage: fuzz_large_seeds <stored corpus folder> <output folder>; writes <output>/<target>/<seed>.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/protocolereseau.h"
#include "engine/moteur.h"
#include "render3d/periphery/tga.h"
#include "render3d/scene/jpegimage.h"
#include "widgets/unisystem.h"

namespace fs = std::filesystem;

namespace {

// What the saved-game and settings readers refuse beyond (kTailleMaxFichier in
// app/fichierpartie.cpp, kTailleMaxIni in app/reglages.cpp).
constexpr size_t kLimiteFichiers = size_t(1) << 20;
// The size given to the inputs of loaders that have no size limit.
constexpr size_t kGrandeEntree = size_t(1) << 20;

fs::path corpus, sortie;

std::string Lit(const std::string& cible, const std::string& graine) {
  std::ifstream in(corpus / cible / graine, std::ios::binary);
  if (!in) throw std::runtime_error("no stored seed " + cible + "/" + graine);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Ecrit(const std::string& cible, const std::string& nom, const std::string& octets) {
  fs::create_directories(sortie / cible);
  std::ofstream out(sortie / cible / nom, std::ios::binary);
  out.write(octets.data(), std::streamsize(octets.size()));
  if (!out) throw std::runtime_error("cannot write " + (sortie / cible / nom).string());
}

void U16(std::string& s, uint32_t v) {
  s += char(v & 0xff);
  s += char((v >> 8) & 0xff);
}
void U32(std::string& s, uint32_t v) {
  U16(s, v & 0xffff);
  U16(s, v >> 16);
}

// `n` strictly ascending signed keys, little-endian, from the most negative up.
std::string Cles(size_t n) {
  std::string s;
  s.reserve(n * 4);
  for (size_t i = 0; i < n; ++i) U32(s, uint32_t(INT32_MIN + int64_t(i) * 7));
  return s;
}

// A stored seed repeated up to `taille` bytes.
std::string Repete(const std::string& motif, size_t taille) {
  std::string s;
  s.reserve(taille);
  while (s.size() < taille) s += motif.substr(0, taille - s.size());
  return s;
}

// A stored seed padded with line feeds to `taille` bytes.
std::string Complete(std::string s, size_t taille) {
  s.resize(taille, '\n');
  return s;
}

// A TGA header of the given type and size, 32 bits a pixel, then `pixels` bytes of picture.
std::string TGA(uint8_t type, uint32_t largeur, uint32_t hauteur, size_t pixels) {
  std::string s(2, '\0');
  s += char(type);
  s.append(9, '\0');  // colour map, origin
  U16(s, largeur);
  U16(s, hauteur);
  s += char(32);
  s += char(0x28);  // top-down, 8 alpha bits
  s.append(pixels, '\x7f');
  return s;
}

// A stored JPEG with the size in its frame header replaced.
std::string JPEG(std::string octets, uint32_t largeur, uint32_t hauteur) {
  for (size_t i = 0; i + 9 < octets.size(); ++i) {
    const auto m = uint8_t(octets[i + 1]);
    if (uint8_t(octets[i]) == 0xff && m >= 0xc0 && m <= 0xc2) {
      octets[i + 5] = char(hauteur >> 8);
      octets[i + 6] = char(hauteur & 0xff);
      octets[i + 7] = char(largeur >> 8);
      octets[i + 8] = char(largeur & 0xff);
      return octets;
    }
  }
  throw std::runtime_error("the stored JPEG has no frame header");
}

// 16-bit mono PCM with `donnees` bytes of samples, whose data chunk claims `annonce` bytes.
std::string WAV(uint32_t annonce, size_t donnees) {
  std::string s = "RIFF";
  U32(s, uint32_t(36 + donnees));
  s += "WAVEfmt ";
  U32(s, 16);
  U16(s, 1);      // PCM
  U16(s, 1);      // mono
  U32(s, 22050);  // frames a second
  U32(s, 44100);  // bytes a second
  U16(s, 2);      // block
  U16(s, 16);     // bits
  s += "data";
  U32(s, annonce);
  s.append(donnees, '\x10');
  return s;
}

// An MS3D model with every vertex its counts allow (65,535) and nothing else.
std::string MS3D() {
  std::string s = "MS3D000000";
  U32(s, 4);
  U16(s, 0xffff);
  for (uint32_t v = 0; v < 0xffff; ++v) {
    s += '\0';
    for (int k = 0; k < 3; ++k) U32(s, 0x3f800000);  // 1.0
    s += char(0xff);                                 // no joint
    s += '\0';
  }
  U16(s, 0);  // triangles
  U16(s, 0);  // groups
  U16(s, 0);  // materials
  U32(s, 0x41c00000);  // 24 frames a second
  U32(s, 0);
  U32(s, 1);
  U16(s, 0);  // joints
  return s;
}

// One byte choosing the joining side and a 1-byte cut, then a line as long as the frame takes,
// one a byte longer, and a move after them.
std::string Lignes() {
  std::string s(1, '\0');
  s += std::string(size_t(tessaro::kLongueurLigneMax), 'a') + "\n";
  s += std::string(size_t(tessaro::kLongueurLigneMax) + 1, 'b') + "\n";
  s += "#!play 3 3\r\n";
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <stored corpus folder> <output folder>\n", argv[0]);
    return 2;
  }
  corpus = argv[1];
  sortie = argv[2];
  try {
    // Key tables: as many keys as the Atari Go reader takes, and one more. The 19 x 19 pattern
    // tables go through the same reader.
    const size_t cles = size_t(moteur::maxclesbaseatarigo);
    for (const char* cible : {"atarigo_tables_fuzz", "base1919_tables_fuzz"}) {
      Ecrit(cible, "at-the-limit", Cles(cles));
      Ecrit(cible, "past-the-limit", Cles(cles + 1));
    }
    // The 9 x 9 base has no key limit: white gets a table past the Atari Go one, its results
    // a key each; the computer plays white. Black takes the most whole keys the first cut byte
    // gives (127), with results for 31 of them.
    {
      std::string s = {char(254), char(62 | 0x80)};
      s += Cles(127);
      for (int i = 0; i < 31; ++i) U32(s, 10);
      s += Cles(cles + 1);
      for (size_t i = 0; i <= cles; ++i) U32(s, i % 3 == 0 ? uint32_t(-1) : 10u);
      Ecrit("base99_tables_fuzz", "white-past-the-atarigo-limit", s);
    }
    Ecrit("savedgame_fuzz", "at-the-limit",
          Complete(Lit("savedgame_fuzz", "go_ko.t3d"), kLimiteFichiers));
    Ecrit("savedgame_fuzz", "past-the-limit", std::string(kLimiteFichiers + 1, '\n'));
    Ecrit("ini_fuzz", "at-the-limit", Complete(Lit("ini_fuzz", "defaults.ini"), kLimiteFichiers));
    Ecrit("ini_fuzz", "past-the-limit", std::string(kLimiteFichiers + 1, '\n'));
    // The network frame holds at most 1 MiB of the peer's lines while a box is open: a peer
    // that passes (the box opens) and then writes 1.2 MB of 4,000-byte lines.
    {
      std::string s = "\015\377#!play 0 0\r\n";
      const std::string ligne(3990, 'x');
      for (int i = 1; i <= 300; ++i) s += "held " + std::to_string(i) + " " + ligne + "\r\n";
      Ecrit("framechat_fuzz", "past-the-bound", s);
    }
    // Settings just under the limit, which writing the game's own keys would take past it.
    Ecrit("ini_fuzz", "near-the-limit",
          "[GENERAL]\nLanguage=1\n;" + std::string(kLimiteFichiers - 26, ';'));
    // A host name that alone nearly fills the file: written back, it leaves no room for the
    // other host name at its widest.
    {
      std::string hote;
      while (hote.size() + 1000 < kLimiteFichiers) hote += "\xE6\x97\xA5";
      Ecrit("ini_fuzz", "one-host-fills-the-file", "[CONFIGURATION]\nHostCreate=" + hote + "\n");
    }
    // Every key, with a creating host of 255 characters beyond U+FFFF as the game writes them
    // (two three-byte sequences each), in a file that the joining host written as wide takes
    // to 60 bytes under the limit: no room is left for the other keys at their widest.
    {
      std::string hote;
      for (size_t i = 0; i < 255; ++i) hote += tessaro::WideToUTF8(u"\U00020BB7");
      std::string s = Lit("ini_fuzz", "defaults.ini");
      const auto remplace = [&](const std::string& ligne, const std::string& par) {
        s.replace(s.find(ligne), ligne.size(), par);
      };
      remplace("HostCreate=127.0.0.1", "HostCreate=" + hote);
      remplace("HostJoin=127.0.0.1", "HostJoin=h");
      s += ';';
      s += std::string(kLimiteFichiers - 60 - (hote.size() - 1) - s.size(), ';');
      Ecrit("ini_fuzz", "wide-hosts-near-the-limit", s);
    }

    // Pictures: the largest side and the most pixels, and one past each; the pixels themselves
    // are cut short, so the readers meet the end of the data in a picture of full size.
    const std::string jpeg = Lit("jpeg_fuzz", "gradient.jpg");
    const auto cote = uint32_t(gl3d::MaxJPEGSide);
    const auto pixels = uint64_t(gl3d::MaxJPEGPixels);
    Ecrit("jpeg_fuzz", "at-the-limit", JPEG(jpeg, cote, uint32_t(pixels / cote)));
    Ecrit("jpeg_fuzz", "side-past-the-limit", JPEG(jpeg, cote + 1, 1));
    Ecrit("jpeg_fuzz", "pixels-past-the-limit", JPEG(jpeg, cote, uint32_t(pixels / cote) + 1));
    const auto tgacote = uint32_t(1) << 13;  // 8192 x 8192 pixels
    static_assert(int64_t(1 << 13) * (1 << 13) == gl3d::MaxTGAPixels);
    Ecrit("tga_fuzz", "raw-at-the-limit", TGA(2, tgacote, tgacote, 4096));
    Ecrit("tga_fuzz", "rle-at-the-limit", TGA(10, tgacote, tgacote, 4096));
    Ecrit("tga_fuzz", "past-the-limit", TGA(2, tgacote, tgacote + 1, 4096));

    // Sounds: a data chunk claiming the most a size field holds, and one of 1 MiB.
    for (const char* cible : {"wave_fuzz", "soundfile_fuzz"}) {
      Ecrit(cible, "data-claims-4-gib", WAV(0xffffffffu, 4096));
      Ecrit(cible, "data-of-1-mib", WAV(uint32_t(kGrandeEntree), kGrandeEntree));
    }
    Ecrit("ms3d_fuzz", "every-vertex", MS3D());
    Ecrit("lignereseau_fuzz", "longest-line", Lignes());
    // The line store: the largest limit the input can ask for (4 + 60), a line that fits it and
    // one that does not.
    Ecrit("linebuffer_fuzz", "longest-line",
          std::string("\x01\r\n") + char(60) + std::string(62, 'a') + "\r\n" +
              std::string(65, 'b') + "\r\nc\r\n");

    // No size limit in these loaders: 1 MiB of their stored seeds, repeated.
    for (const auto& [cible, graine] : std::vector<std::pair<std::string, std::string>>{
             {"archive_fuzz", "objectlist.bin"},
             {"debuginfo_fuzz", "two_units.td32"},
             {"livres_fuzz", "fuseki"},
             {"model_fuzz", "shared_block.md3"},
             {"sgf_fuzz", "variations.sgf"},
             {"stringlist_fuzz", "utf16le.txt"}})
      Ecrit(cible, "repeated-to-1-mib", Repete(Lit(cible, graine), kGrandeEntree));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fuzz_large_seeds: %s\n", e.what());
    return 1;
  }
  return 0;
}
