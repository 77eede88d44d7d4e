// The child process and the command loop of a GTP client.

#include "tools/gtp/clientgtp.h"

#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace tessaro::gtp {

// Makes two pipes, one carrying our commands to the child's standard input and one carrying its
// answers back. It forks, and the parent keeps the write end of the first pipe and the read end of
// the second, each wrapped in a stdio stream.
TClientGtp::TClientGtp(const std::vector<std::string>& arguments) {
  if (arguments.empty()) throw std::runtime_error("no program to start");
  int versprogramme[2], depuisprogramme[2];
  if (pipe(versprogramme) != 0 || pipe(depuisprogramme) != 0) throw std::runtime_error("pipe");
  // The argument vector is made before the fork: the child only calls exec.
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork");
  if (pid_ == 0) {
    // In the child, the pipe ends replace descriptors 0 and 1, so the program reads and writes its
    // protocol on standard input and output.
    dup2(versprogramme[0], 0);
    dup2(depuisprogramme[1], 1);
    close(versprogramme[1]);
    close(depuisprogramme[0]);
    execv(argv[0], argv.data());
    // Reached only when execv fails; the parent then meets end of input on its first command,
    // which throws.
    _exit(127);
  }
  // The parent closes the child's ends, so that fgets sees end of file once the child exits.
  close(versprogramme[0]);
  close(depuisprogramme[1]);
  ecrit_ = fdopen(versprogramme[1], "w");
  lit_ = fdopen(depuisprogramme[0], "r");
}

// Asks the program to quit, closes both streams, then waits for the child so it does not linger as
// a zombie.
TClientGtp::~TClientGtp() {
  if (ecrit_) {
    std::fputs("quit\n", ecrit_);
    std::fflush(ecrit_);
    std::fclose(ecrit_);
  }
  if (lit_) std::fclose(lit_);
  if (pid_ > 0) waitpid(pid_, nullptr, 0);
}

// A GTP answer ends at an empty line, and empty lines before it are skipped. For example, "=
// D4\n\n" gives reponse "D4" and true, and "? illegal move\n\n" gives "illegal move" and false.
bool TClientGtp::commande(const std::string& texte, std::string& reponse) {
  std::fputs((texte + "\n").c_str(), ecrit_);
  std::fflush(ecrit_);
  reponse.clear();
  std::string ligne;
  bool premiere = true, succes = false;
  char tampon[4096];
  while (std::fgets(tampon, sizeof tampon, lit_) != nullptr) {
    ligne = tampon;
    while (!ligne.empty() && (ligne.back() == '\n' || ligne.back() == '\r')) ligne.pop_back();
    if (premiere) {
      if (ligne.empty()) continue;
      succes = ligne[0] == '=';
      // Drops the two-character status prefix ("= " or "? "); a bare "=" gives an empty answer.
      reponse = ligne.size() > 2 ? ligne.substr(2) : "";
      premiere = false;
    } else if (ligne.empty()) {
      return succes;
    } else {
      reponse += "\n" + ligne;
    }
  }
  // The stream ended before the empty line that closes an answer.
  throw std::runtime_error("the program stopped answering");
}

std::string TClientGtp::commande(const std::string& texte) {
  std::string r;
  if (!commande(texte, r)) throw std::runtime_error("refused: " + texte + " -> " + r);
  return r;
}

}  // namespace tessaro::gtp
