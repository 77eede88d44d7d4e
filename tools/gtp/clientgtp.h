#pragma once
// A Go program spoken to over its text protocol (GTP): the reference opponent of the engine's
// benchmark and the labeller of the 9 x 9 position base's generator. The program runs as a
// child process whose standard input and output are ours; it is never linked.
//
//   TClientGtp gnugo({"/usr/games/gnugo", "--mode", "gtp", "--level", "10"});
//   gnugo.commande("boardsize 9");
//   const std::string coup = gnugo.commande("genmove black");

#include <sys/types.h>

#include <cstdio>
#include <string>
#include <vector>

namespace tessaro::gtp {

class TClientGtp {
 public:
  // Starts the program with these arguments (the first one is its path). Throws
  // std::runtime_error when the process cannot be made.
  explicit TClientGtp(const std::vector<std::string>& arguments);
  ~TClientGtp();
  TClientGtp(const TClientGtp&) = delete;
  TClientGtp& operator=(const TClientGtp&) = delete;

  // Sends one command; true when the answer is a success ('='). `reponse` gets its text.
  // Throws std::runtime_error when the program stops answering.
  bool commande(const std::string& texte, std::string& reponse);
  // The same; a refusal throws std::runtime_error with the command and the answer.
  std::string commande(const std::string& texte);

 private:
  pid_t pid_ = -1;
  FILE* ecrit_ = nullptr;
  FILE* lit_ = nullptr;
};

}  // namespace tessaro::gtp
