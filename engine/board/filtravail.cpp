// The worker thread of an engine request (POSIX threads: the standard thread cannot be given a
// stack size).

#include "engine/board/filtravail.h"

#include <pthread.h>

#include <stdexcept>

namespace moteur {

void lancesurfiltravail(const std::function<void()>& f) {
  pthread_attr_t attributs;
  pthread_attr_init(&attributs);
  pthread_attr_setstacksize(&attributs, taillepiletravail);
  struct TTache {
    const std::function<void()>* f;
    static void* lance(void* p) {
      (*static_cast<TTache*>(p)->f)();
      return nullptr;
    }
  } tache{&f};
  pthread_t fil;
  const int erreur = pthread_create(&fil, &attributs, &TTache::lance, &tache);
  pthread_attr_destroy(&attributs);
  if (erreur != 0) throw std::runtime_error("no worker thread for the engine");
  pthread_join(fil, nullptr);
}

}  // namespace moteur
