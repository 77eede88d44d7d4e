// Sound for scene objects: libraries of named samples, the sound manager that owns the
// playing sources and updates them on cadencer steps, and the behaviour that makes a scene
// object emit a sample. The manager here is device-independent: what would drive an audio
// device does nothing, so an active manager plays nothing by itself (a WAV file can still
// play itself). At most one manager of the process is active.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "render3d/periphery/glsoundfiles.h"
#include "render3d/scene/glscene.h"

namespace gl3d {

class TGLCadencer;
class TGLSoundLibrary;
class TGLSoundManager;
class TGLBSoundEmitter;

// --- samples and libraries ---

class TGLSoundSample : public TCollectionItem {
 public:
  explicit TGLSoundSample(TCollection* collection) : TCollectionItem(collection) {}
  const char* ClassName() const override { return "TGLSoundSample"; }
  // From another sample: its name and a copy of its data.
  void Assign(const TPersistent* source) override;
  // "name (empty)", or "name (44100 Hz, 16 bits, 2 channels, 1.00 sec)".
  std::string GetDisplayName() const override;

  std::string Name;
  TGLSoundFile* Data() const { return data_.get(); }
  // Keeps a copy of the file (nothing for nullptr).
  void SetData(const TGLSoundFile* file);

  // The raw-data property "BinData", written when the sample has data: a 32-bit length, the
  // data's class name, then the file's own stream form. Reading finds the class in the class
  // registry (EClassNotFound when it is not there, ESoundFileError when it is no sound file)
  // and keeps the sample as it was on any failure.
  bool BinDataStored() const { return data_ != nullptr; }
  void WriteBinData(TStream& stream) const;
  void ReadBinData(TStream& stream);

 private:
  std::unique_ptr<TGLSoundFile> data_;
};

class TGLSoundSamples : public TCollection {
 public:
  explicit TGLSoundSamples(TPersistent* owner);
  const char* ClassName() const override { return "TGLSoundSamples"; }
  TGLSoundSample* Sample(int i) const { return static_cast<TGLSoundSample*>(Items(i)); }
  TGLSoundSample* AddSample() { return static_cast<TGLSoundSample*>(Add()); }
  // The first sample of that name, or nullptr.
  TGLSoundSample* GetByName(const std::string& name) const;
};

// Every library stands in a process-wide list from its construction to its destruction.
class TGLSoundLibrary : public TComponent {
 public:
  explicit TGLSoundLibrary(TComponent* owner = nullptr);
  ~TGLSoundLibrary() override;
  const char* ClassName() const override { return "TGLSoundLibrary"; }
  TGLSoundSamples& Samples() { return samples_; }

 private:
  TGLSoundSamples samples_;
};

// The first library of that exact name, or nullptr.
TGLSoundLibrary* GetSoundLibraryByName(const std::string& name);

// --- sources ---

// What a device-bound manager must send at the next update.
enum TGLSoundSourceChange : std::uint8_t { sscOrigin = 1, sscSample = 2, sscParameters = 4 };

class TGLBaseSoundSource : public TCollectionItem {
 public:
  explicit TGLBaseSoundSource(TCollection* collection);
  const char* ClassName() const override { return "TGLBaseSoundSource"; }
  void Assign(const TPersistent* source) override;

  int Priority() const { return priority_; }
  void SetPriority(int v);
  float Volume() const { return volume_; }
  void SetVolume(float v);  // clamped to [0, 1]
  float MinDistance() const { return minDistance_; }
  void SetMinDistance(float v);  // at least 0
  float MaxDistance() const { return maxDistance_; }
  void SetMaxDistance(float v);  // at least 0
  float InsideConeAngle() const { return insideConeAngle_; }
  void SetInsideConeAngle(float v);  // clamped to [0, 360]
  float OutsideConeAngle() const { return outsideConeAngle_; }
  void SetOutsideConeAngle(float v);  // clamped to [0, 360]
  float ConeOutsideVolume() const { return coneOutsideVolume_; }
  void SetConeOutsideVolume(float v);  // clamped to [0, 1]
  // Found again by name when the library it named is gone or was never linked.
  TGLSoundLibrary* SoundLibrary();
  void SetSoundLibrary(TGLSoundLibrary* library);
  const std::string& SoundLibraryName() const { return libraryName_; }
  const std::string& SoundName() const { return soundName_; }
  void SetSoundName(const std::string& v);
  bool Mute() const { return mute_; }
  void SetMute(bool v);
  bool Pause() const { return pause_; }
  void SetPause(bool v);
  int NbLoops() const { return nbLoops_; }
  void SetNbLoops(int v);
  int Frequency() const { return frequency_; }
  void SetFrequency(int v);
  std::uint8_t Changes() const { return changes_; }
  void ClearChanges() { changes_ = 0; }
  // For the manager's use.
  std::uint32_t ManagerTag = 0;

  // The stream form the emitter stores its source in (Frequency is not part of it).
  void WriteToFiler(TVirtualWriter& writer);
  void ReadFromFiler(TVirtualReader& reader);

 protected:
  TGLSoundManager* OwningManager() const;
  void AddChange(std::uint8_t change) { changes_ |= change; }

 private:
  int priority_ = 0;
  float volume_ = 1, minDistance_ = 1, maxDistance_ = 100;
  float insideConeAngle_ = 360, outsideConeAngle_ = 360, coneOutsideVolume_ = 0;
  std::string libraryName_;
  TGLSoundLibrary* library_ = nullptr;
  std::string soundName_;
  bool mute_ = false, pause_ = false;
  std::uint8_t changes_ = sscOrigin | sscSample | sscParameters;
  int nbLoops_ = 1;
  int frequency_ = -1;
};

class TGLSoundSource : public TGLBaseSoundSource, public TGLFreeNotifiable {
 public:
  explicit TGLSoundSource(TCollection* collection) : TGLBaseSoundSource(collection) {}
  ~TGLSoundSource() override;
  const char* ClassName() const override { return "TGLSoundSource"; }
  void Assign(const TPersistent* source) override;

  // The scene object the sound comes from (forgotten when it goes away).
  TGLBaseSceneObject* Origin() const { return origin_; }
  void SetOrigin(TGLBaseSceneObject* object);
  void ObjectFreed(TGLBaseSceneObject* object) override;

 private:
  friend class TGLBSoundEmitter;
  TGLBaseSceneObject* origin_ = nullptr;
  TGLBSoundEmitter* emitter_ = nullptr;
};

class TGLSoundSources : public TCollection {
 public:
  explicit TGLSoundSources(TPersistent* owner);
  const char* ClassName() const override { return "TGLSoundSources"; }
  TGLSoundSource* Source(int i) const { return static_cast<TGLSoundSource*>(Items(i)); }
  TGLSoundSource* AddSource() { return static_cast<TGLSoundSource*>(Add()); }
};

// --- the manager ---

enum TGLSoundEnvironment : std::uint8_t {
  seDefault,
  sePaddedCell,
  seRoom,
  seBathroom,
  seLivingRoom,
  seStoneroom,
  seAuditorium,
  seConcertHall,
  seCave,
  seArena,
  seHangar,
  seCarpetedHallway,
  seHallway,
  seStoneCorridor,
  seAlley,
  seForest,
  seCity,
  seMountains,
  seQuarry,
  sePlain,
  seParkingLot,
  seSewerPipe,
  seUnderWater,
  seDrugged,
  seDizzy,
  sePsychotic
};

class TGLSoundManager : public TGLCadenceAbleComponent {
 public:
  explicit TGLSoundManager(TComponent* owner = nullptr);
  ~TGLSoundManager() override;
  const char* ClassName() const override { return "TGLSoundManager"; }

  bool Active() const { return active_; }
  // Activating deactivates the process's active manager first; deactivating kills every
  // source. While loading only the value is stored.
  void SetActive(bool v);
  bool Mute() const { return mute_; }
  void SetMute(bool v);
  bool Pause() const { return pause_; }
  void SetPause(bool v);
  float MasterVolume() const { return masterVolume_; }
  void SetMasterVolume(float v);  // clamped to [0, 1]
  TGLBaseSceneObject* Listener() const { return listener_; }
  void SetListener(TGLBaseSceneObject* object);
  TGLSoundSources& Sources() { return sources_; }
  int MaxChannels() const { return maxChannels_; }
  void SetMaxChannels(int v);  // at least 1
  int OutputFrequency() const { return outputFrequency_; }
  void SetOutputFrequency(int v);  // at least 11025
  float UpdateFrequency() const { return updateFrequency_; }
  void SetUpdateFrequency(float v);  // clamped to [1, 60]
  float DistanceFactor() const { return distanceFactor_; }
  void SetDistanceFactor(float v);  // 1 unless above 0
  float RollOffFactor() const { return rollOffFactor_; }
  void SetRollOffFactor(float v);  // 1 unless above 0
  float DopplerFactor() const { return dopplerFactor_; }
  void SetDopplerFactor(float v);  // clamped to [0, 10]
  // The stored property "Doppler", written only when it is not 1.
  bool DopplerStored() const { return dopplerFactor_ != 1; }
  TGLSoundEnvironment Environment() const { return environment_; }
  void SetEnvironment(TGLSoundEnvironment v);
  TGLCadencer* Cadencer() const { return cadencer_; }
  void SetCadencer(TGLCadencer* cadencer);
  float LastUpdateTime() const { return lastUpdateTime_; }
  float LastDeltaTime() const { return lastDeltaTime_; }

  // Every source updated when more than 1 / UpdateFrequency has passed since the last update.
  void AdvanceTime(const TProgressTimes& progressTimes) override;
  // Stored properties set: a manager stored as active activates now.
  void BeginLoading() { loading_ = true; }
  void Loaded();

  // What a device-bound manager does with its sources; here only the changes are cleared.
  virtual void KillSource(TGLBaseSoundSource* source) { (void)source; }
  virtual void UpdateSource(TGLBaseSoundSource* source) { source->ClearChanges(); }
  virtual void MuteSource(TGLBaseSoundSource* source, bool muted) { (void)source, (void)muted; }
  virtual void PauseSource(TGLBaseSoundSource* source, bool paused) { (void)source, (void)paused; }
  void UpdateSources();
  virtual float CPUUsagePercent() const { return -1; }
  virtual bool EAXSupported() const { return false; }

 protected:
  virtual bool DoActivate() { return true; }
  virtual void DoDeActivate() { KillAllSources(); }
  virtual bool DoMute();
  virtual void DoUnMute();
  virtual bool DoPause();
  virtual void DoUnPause();
  virtual void NotifyMasterVolumeChange() {}
  virtual void Notify3DFactorsChanged() {}
  virtual void NotifyEnvironmentChanged() {}
  void Notification(TComponent* component, TOperation operation) override;

 private:
  void KillAllSources();
  bool active_ = false, mute_ = false, pause_ = false;
  float masterVolume_ = 1;
  TGLBaseSceneObject* listener_ = nullptr;
  THomogVector listenerOldPosition_;
  TGLSoundSources sources_;
  int maxChannels_ = 8, outputFrequency_ = 44100;
  float updateFrequency_ = 10;
  float distanceFactor_ = 1, rollOffFactor_ = 1, dopplerFactor_ = 1;
  TGLSoundEnvironment environment_ = seDefault;
  float lastUpdateTime_ = -1e30f, lastDeltaTime_ = 0;
  TGLCadencer* cadencer_ = nullptr;
  bool loading_ = false;
};

// The process's active manager, or nullptr.
TGLSoundManager* ActiveSoundManager();

// --- the emitter behaviour ---

// Shows the emitter's information message; the window library's message box unless a test
// puts its own in place.
extern void (*ShowSoundMessage)(const std::string& text);

class TGLBSoundEmitter : public TGLBehaviour {
 public:
  explicit TGLBSoundEmitter(TXCollection* owner);
  ~TGLBSoundEmitter() override;
  const char* ClassName() const override { return "TGLBSoundEmitter"; }
  static const char* StaticClassName() { return "TGLBSoundEmitter"; }
  static const TXCollectionItemClass* ParentClass() { return XCollectionClassOf<TGLBehaviour>(); }
  const TXCollectionItemClass* ItemClass() const override {
    return XCollectionClassOf<TGLBSoundEmitter>();
  }
  std::string ItemKindName() const override { return "Sound Emitter"; }
  static std::string ItemKindDescription() { return "A simple sound emitter behaviour"; }
  void Assign(const TPersistent* source) override;

  // The source the emitter plays: its settings, copied into the manager's new source.
  TGLSoundSource& Source() { return *source_; }
  bool Playing() const { return playedSource_ != nullptr; }
  // With an active manager, starts or stops the sound; without one, says so in a message.
  void SetPlaying(bool value);
  TGLSoundSource* PlayedSource() const { return playedSource_; }

  void WriteItemData(TVirtualWriter& writer) const override;
  void ReadItemData(TVirtualReader& reader) override;
  void AfterOwnerLoaded() override;

 private:
  friend class TGLSoundSource;
  void StopPlayedSource();
  std::unique_ptr<TGLSoundSource> source_;
  bool playingAfterLoad_ = false;
  TGLSoundSource* playedSource_ = nullptr;
};

}  // namespace gl3d
