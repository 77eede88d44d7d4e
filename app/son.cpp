#include "app/son.h"

#include <QtDebug>

#include <fstream>
#include <iterator>

#include "platform/resources.h"

namespace tessaro {

// ---- TWavePlayer ------------------------------------------------------------------------------

TWavePlayer::TWavePlayer(platform::TSoundOutput& output) : output_(output) {}

TWavePlayer::~TWavePlayer() { Stop(); }

void TWavePlayer::SetActive(bool active) {
  if (active == active_) return;
  if (active)
    Play();
  else
    Stop();
}

void TWavePlayer::Clear() {
  if (sound_.empty()) return;
  Stop();
  sound_.clear();
  wave_ = {};
}

bool TWavePlayer::LoadFromMemory(std::string image) {
  platform::TWaveImage wave;
  if (!platform::CheckWave(image, wave, error_)) return false;
  Clear();
  // The checked view points into the string it was checked in; a moved string keeps its
  // buffer only when it is not small, so the view is rebuilt on the stored copy.
  const size_t offset = size_t(wave.samples.data() - image.data());
  sound_ = std::move(image);
  wave_ = {wave.format, std::string_view(sound_).substr(offset, wave.samples.size())};
  error_.clear();
  return true;
}

bool TWavePlayer::LoadFromWaveResource(std::string_view name) {
  auto image = platform::LoadResource(resourceType_, name);
  if (!image) {
    error_ = "no " + resourceType_ + " resource named " + std::string(name);
    return false;
  }
  return LoadFromMemory(std::move(*image));
}

bool TWavePlayer::LoadFromFile(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) {
    error_ = "cannot open the sound file " + fileName;
    return false;
  }
  std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error_ = "cannot read the sound file " + fileName;
    return false;
  }
  return LoadFromMemory(std::move(image));
}

void TWavePlayer::Play() {
  Stop();
  if (sound_.empty()) return;
  // Play stops first, so another sound never holds the output and "don't stop others" has
  // nothing to wait for; waiting blocks the caller until the sound ends.
  const bool started = output_.Play(wave_, loop_, waitToStop_);
  active_ = started && loop_;
}

void TWavePlayer::Stop() {
  active_ = false;
  output_.Stop();
}

// ---- TControleurSon ---------------------------------------------------------------------------

TControleurSon::TControleurSon(platform::TSoundOutput& output) : player_(output) {}

TControleurSon::~TControleurSon() { player_.Stop(); }

void TControleurSon::AddSound(const std::string& name, const std::string& key, bool fromResource,
                              bool loop, int32_t priority) {
  catalogue_.push_back({uint8_t(fromResource ? 1 : 0), name, key, priority, uint8_t(loop ? 1 : 0)});
}

const TSon* TControleurSon::FindSound(std::string_view key) const {
  for (const TSon& s : catalogue_)
    if (s.key == key) return &s;
  return nullptr;
}

void TControleurSon::RequestSound(const std::string& key, const void* requester, bool add) {
  if (add) {
    requests_.push_back({key, requester});
  } else {
    for (auto it = requests_.begin(); it != requests_.end(); ++it)
      if (it->key == key && it->requester == requester) {
        requests_.erase(it);
        break;
      }
  }
  UpdatePlayback();
}

void TControleurSon::UpdatePlayback() {
  // The first request of highest priority wins; a request for a sound the catalogue does
  // not hold is passed over.
  const TSon* chosen = nullptr;
  for (const TRequeteSon& r : requests_) {
    const TSon* s = FindSound(r.key);
    if (s && (!chosen || s->priority > chosen->priority)) chosen = s;
  }
  if (!chosen) {
    player_.Stop();
    return;
  }
  if (chosen->key != keyPlaying_) {
    const bool loaded = chosen->fromResource ? player_.LoadFromWaveResource(chosen->name)
                                             : player_.LoadFromFile(chosen->name);
    if (!loaded) {
      // Silence rather than the previous sound under the new key; the next choice tries again.
      qWarning("sound \"%s\": %s", chosen->key.c_str(), player_.LastError().c_str());
      player_.Stop();
      keyPlaying_ = "SonRien";
      return;
    }
  }
  player_.SetLoop(chosen->loop != 0);
  player_.Play();
  keyPlaying_ = chosen->key;
}

}  // namespace tessaro
