#pragma once
// The avatars' running sound. TControleurSon keeps a small catalogue of sounds and the play
// requests of the objects that want one; it always plays the requested sound of highest
// priority and stops when nothing is requested. TWavePlayer plays one whole WAV image held
// in memory, once or looping.
//
// Every image is checked (platform/wave.h) before the player takes it: a malformed one is
// refused with a reason and the player stays as it was; the controller then stays silent.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sound.h"

namespace tessaro {

class TWavePlayer {
 public:
  // Plays through `output`, which the caller keeps alive for the player's life.
  explicit TWavePlayer(platform::TSoundOutput& output);
  ~TWavePlayer();
  TWavePlayer(const TWavePlayer&) = delete;
  TWavePlayer& operator=(const TWavePlayer&) = delete;

  // The WAV image, empty when nothing is loaded.
  const std::string& Sound() const { return sound_; }
  // True while a looping sound plays; setting it plays or stops.
  bool Active() const { return active_; }
  void SetActive(bool active);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool StopOthers() const { return stopOthers_; }
  void SetStopOthers(bool v) { stopOthers_ = v; }
  bool WaitToStop() const { return waitToStop_; }
  void SetWaitToStop(bool v) { waitToStop_ = v; }
  // The resource type the player loads from.
  const std::string& ResourceType() const { return resourceType_; }

  // Stops and empties the image (nothing when it is empty).
  void Clear();
  // Replace the image by the WAVE resource of that name, the file, or the bytes. A missing
  // resource, an unreadable file or a malformed image is refused: false, the reason in
  // LastError(), and the player as it was.
  bool LoadFromWaveResource(std::string_view name);
  bool LoadFromFile(const std::string& fileName);
  bool LoadFromMemory(std::string image);
  const std::string& LastError() const { return error_; }

  // The stored form of the image (the "Data" property): nothing when the image is empty.
  std::string DataProperty() const { return sound_; }
  bool HasDataProperty() const { return !sound_.empty(); }

  // Stops, then plays the image when there is one; Active := it started and Loop is set.
  void Play();
  void Stop();

 private:
  platform::TSoundOutput& output_;
  std::string sound_;
  platform::TWaveImage wave_;  // the checked view of sound_
  bool active_ = false, loop_ = false, stopOthers_ = false, waitToStop_ = false;
  std::string resourceType_ = "WAVE";
  std::string error_;
};

// A catalogue entry.
struct TSon {
  uint8_t fromResource = 1;  // 1: `name` is a WAVE resource, 0: a file name
  std::string name;
  std::string key;
  int32_t priority = 0;
  uint8_t loop = 0;
};

// A play request; the requester is only compared.
struct TRequeteSon {
  std::string key;
  const void* requester = nullptr;
};

class TControleurSon {
 public:
  explicit TControleurSon(platform::TSoundOutput& output);
  ~TControleurSon();
  TControleurSon(const TControleurSon&) = delete;
  TControleurSon& operator=(const TControleurSon&) = delete;

  void AddSound(const std::string& name, const std::string& key, bool fromResource, bool loop,
                int32_t priority);
  // The first entry with that key, or nothing.
  const TSon* FindSound(std::string_view key) const;
  // With `add`, appends a request (duplicates allowed); without, removes the first request of
  // that key and requester (nothing when there is none). Then UpdatePlayback.
  void RequestSound(const std::string& key, const void* requester, bool add);
  // Plays the requested sound of highest priority from its beginning, or stops.
  void UpdatePlayback();

  const TWavePlayer& Player() const { return player_; }
  const std::string& KeyPlaying() const { return keyPlaying_; }
  size_t RequestCount() const { return requests_.size(); }

 private:
  TWavePlayer player_;
  std::vector<TSon> catalogue_;
  std::vector<TRequeteSon> requests_;
  std::string keyPlaying_ = "SonRien";
};

}  // namespace tessaro
