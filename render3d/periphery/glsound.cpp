/*
 * Implements sound samples and libraries, the sources a manager plays, the device-independent
 * manager and the emitter behaviour. Libraries enter a process-wide list when built and leave it
 * when destroyed, and sources find a library again by name there when their link has gone stale.
 * Source setters gather change flags, and the manager's cadencer steps pass each source to
 * UpdateSource, which here only clears those flags. An emitter copies its template source into a
 * new source in the active manager's collection and keeps a pointer to it, which the played source
 * clears when it is destroyed. A file-level pointer records the one active manager.
 */
#include "render3d/periphery/glsound.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "render3d/assets/glcadencer.h"
#include "render3d/persistence/persistentclasses.h"
#include "render3d/scene/glcolor.h"

namespace gl3d {

// Tests may point this elsewhere to catch the message instead of showing it.
void (*ShowSoundMessage)(const std::string& text) = &ShowInformationMessage;

namespace {

// The list is a function-local static, so a library built during another file's static
// initialization still finds it constructed.
std::vector<TGLSoundLibrary*>& Libraries() {
  static std::vector<TGLSoundLibrary*> libraries;
  return libraries;
}

// Set only when an activation succeeds, and cleared when that manager deactivates.
TGLSoundManager* activeManager = nullptr;

}  // namespace

// --- samples ---

void TGLSoundSample::Assign(const TPersistent* source) {
  auto* s = dynamic_cast<const TGLSoundSample*>(source);
  if (!s) return TCollectionItem::Assign(source);
  Name = s->Name;
  SetData(s->data_.get());
}

std::string TGLSoundSample::GetDisplayName() const {
  // Without data the suffix is " (empty)".
  if (!data_) return Name + " (empty)";
  const TGLSoundSampling& s = data_->Sampling();
  char text[128];
  // For example, 22050 Hz, 8 bits, 1 channel and 0.5 seconds gives "name (22050 Hz, 8 bits, 1
  // channel, 0.50 sec)"; the plural "s" appears only from 2 channels up.
  std::snprintf(text, sizeof text, " (%d Hz, %d bits, %d channel%s, %.2f sec)", s.Frequency,
                s.BitsPerSample, s.NbChannels, s.NbChannels >= 2 ? "s" : "",
                double(data_->LengthInSec()));
  return Name + text;
}

void TGLSoundSample::SetData(const TGLSoundFile* file) {
  // The copy is owned by this sample, and replacing data_ frees the previous file.
  data_ = file ? file->CreateCopy(this) : nullptr;
}

void TGLSoundSample::WriteBinData(TStream& stream) const {
  // Nothing is written without data, matching BinDataStored being false.
  if (!data_) return;
  const std::string className = data_->ClassName();
  // The length goes out little-endian, so a 10-character class name is written as the bytes 10, 0,
  // 0, 0.
  const std::uint8_t length[4] = {
      std::uint8_t(className.size()), std::uint8_t(className.size() >> 8),
      std::uint8_t(className.size() >> 16), std::uint8_t(className.size() >> 24)};
  stream.WriteBuffer(length, sizeof length);
  stream.WriteBuffer(className.data(), className.size());
  data_->SaveToStream(stream);
}

void TGLSoundSample::ReadBinData(TStream& stream) {
  std::uint8_t length[4];
  stream.ReadBuffer(length, sizeof length);
  const std::uint32_t n = std::uint32_t(length[0]) | std::uint32_t(length[1]) << 8 |
                          std::uint32_t(length[2]) << 16 | std::uint32_t(length[3]) << 24;
  // A length larger than the bytes left in the stream throws before the string is allocated.
  if (n > stream.Size() - stream.Position()) throw EStreamError("Stream read error");
  std::string className(n, '\0');
  stream.ReadBuffer(className.data(), n);
  // The registry's factory builds a throwaway object only to learn the class; the unique_ptr frees
  // it on return or throw.
  const std::unique_ptr<TPersistent> prototype(FindClass(className)());
  auto* soundFile = dynamic_cast<TGLSoundFile*>(prototype.get());
  if (!soundFile) throw ESoundFileError("Class " + className + " is no sound file");
  // CreateLike makes a new empty file of the same class, owned by this sample.
  std::unique_ptr<TDataFile> like = soundFile->CreateLike(this);
  std::unique_ptr<TGLSoundFile> file(static_cast<TGLSoundFile*>(like.release()));
  file->LoadFromStream(stream);
  // data_ is replaced only after LoadFromStream returns, so a throwing load keeps the old data.
  data_ = std::move(file);
}

TGLSoundSamples::TGLSoundSamples(TPersistent* owner)
    : TCollection(owner, [](TCollection* c) -> std::unique_ptr<TCollectionItem> {
        return std::make_unique<TGLSoundSample>(c);
      }) {}

TGLSoundSample* TGLSoundSamples::GetByName(const std::string& name) const {
  // Linear search. With duplicate names, only the earliest sample can be found by name.
  for (int i = 0; i < Count(); ++i)
    if (Sample(i)->Name == name) return Sample(i);
  return nullptr;
}

TGLSoundLibrary::TGLSoundLibrary(TComponent* owner) : TComponent(owner), samples_(this) {
  // Registration pairs with the removal in the destructor, so the list never holds a destroyed
  // library.
  Libraries().push_back(this);
}

TGLSoundLibrary::~TGLSoundLibrary() {
  auto& list = Libraries();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

TGLSoundLibrary* GetSoundLibraryByName(const std::string& name) {
  // Libraries are searched in construction order, so the oldest one with that name wins.
  for (TGLSoundLibrary* library : Libraries())
    if (library->Name() == name) return library;
  return nullptr;
}

// --- sources ---

TGLBaseSoundSource::TGLBaseSoundSource(TCollection* collection) : TCollectionItem(collection) {}

TGLSoundManager* TGLBaseSoundSource::OwningManager() const {
  // A source outside any collection, such as an emitter's template, has no manager.
  return Collection() ? dynamic_cast<TGLSoundManager*>(Collection()->GetOwner()) : nullptr;
}

// The value is normalized before the comparison, so a call that clamps to the current value
// records no change. For example, with volume 1, SetVolume(1.5) clamps to 1 and returns early.
#define GL3D_SOURCE_SETTER(Type, Name, field, value, change) \
  void TGLBaseSoundSource::Set##Name(Type v) {               \
    v = value;                                               \
    if (v == field) return;                                  \
    field = v;                                               \
    AddChange(change);                                       \
  }
// Priority and Frequency take any value. NbLoops marks sscSample, and the others mark
// sscParameters.
GL3D_SOURCE_SETTER(int, Priority, priority_, v, sscParameters)
GL3D_SOURCE_SETTER(float, Volume, volume_, std::clamp(v, 0.0f, 1.0f), sscParameters)
GL3D_SOURCE_SETTER(float, MinDistance, minDistance_, std::max(v, 0.0f), sscParameters)
GL3D_SOURCE_SETTER(float, MaxDistance, maxDistance_, std::max(v, 0.0f), sscParameters)
GL3D_SOURCE_SETTER(float, InsideConeAngle, insideConeAngle_, std::clamp(v, 0.0f, 360.0f),
                   sscParameters)
GL3D_SOURCE_SETTER(float, OutsideConeAngle, outsideConeAngle_, std::clamp(v, 0.0f, 360.0f),
                   sscParameters)
GL3D_SOURCE_SETTER(float, ConeOutsideVolume, coneOutsideVolume_, std::clamp(v, 0.0f, 1.0f),
                   sscParameters)
GL3D_SOURCE_SETTER(int, Frequency, frequency_, v, sscParameters)
GL3D_SOURCE_SETTER(int, NbLoops, nbLoops_, v, sscSample)
#undef GL3D_SOURCE_SETTER

void TGLBaseSoundSource::SetSoundName(const std::string& v) {
  if (v == soundName_) return;
  soundName_ = v;
  AddChange(sscSample);
}

TGLSoundLibrary* TGLBaseSoundSource::SoundLibrary() {
  // A library freed since it was linked is no longer in the list: look for its name again.
  const auto& list = Libraries();
  // Comparing against the live list catches a destroyed library without dereferencing the stale
  // pointer.
  if (library_ && std::find(list.begin(), list.end(), library_) == list.end()) library_ = nullptr;
  // An empty name never relinks, so an unlinked source stays without a library.
  if (!library_ && !libraryName_.empty()) library_ = GetSoundLibraryByName(libraryName_);
  return library_;
}

void TGLBaseSoundSource::SetSoundLibrary(TGLSoundLibrary* library) {
  if (library == library_) return;
  library_ = library;
  // The name is kept so the link can be found again after the library is destroyed or the source
  // is reloaded.
  libraryName_ = library ? library->Name() : std::string();
  AddChange(sscSample);
}

void TGLBaseSoundSource::SetMute(bool v) {
  if (v == mute_) return;
  mute_ = v;
  // The manager hears of the change only when the source sits in a manager's collection.
  if (TGLSoundManager* manager = OwningManager()) manager->MuteSource(this, v);
}

void TGLBaseSoundSource::SetPause(bool v) {
  if (v == pause_) return;
  pause_ = v;
  if (TGLSoundManager* manager = OwningManager()) manager->PauseSource(this, v);
}

void TGLBaseSoundSource::Assign(const TPersistent* source) {
  auto* s = dynamic_cast<const TGLBaseSoundSource*>(source);
  if (!s) return TCollectionItem::Assign(source);
  priority_ = s->priority_;
  // Fields are copied directly, bypassing the setters' clamping and change tracking.
  volume_ = s->volume_, minDistance_ = s->minDistance_, maxDistance_ = s->maxDistance_;
  insideConeAngle_ = s->insideConeAngle_, outsideConeAngle_ = s->outsideConeAngle_;
  coneOutsideVolume_ = s->coneOutsideVolume_;
  libraryName_ = s->libraryName_, library_ = s->library_;
  soundName_ = s->soundName_;
  mute_ = s->mute_, pause_ = s->pause_;
  nbLoops_ = s->nbLoops_, frequency_ = s->frequency_;
  // Every change flag is raised, so the next update resends the whole source.
  changes_ = sscOrigin | sscSample | sscParameters;
}

void TGLBaseSoundSource::WriteToFiler(TVirtualWriter& writer) {
  // Version 0 is the only one ReadFromFiler accepts.
  writer.WriteInteger(0);
  writer.WriteInteger(priority_);
  // The order of these six floats must match the order ReadFromFiler reads them in.
  for (float v : {volume_, minDistance_, maxDistance_, insideConeAngle_, outsideConeAngle_,
                  coneOutsideVolume_})
    writer.WriteFloat(v);
  TGLSoundLibrary* library = SoundLibrary();
  // The live library's name is preferred, and the stored name is used otherwise, so a library that
  // was never found keeps its name through a save.
  writer.WriteString(library ? library->Name() : libraryName_);
  writer.WriteString(soundName_);
  writer.WriteBoolean(mute_);
  writer.WriteBoolean(pause_);
  writer.WriteInteger(nbLoops_);
}

void TGLBaseSoundSource::ReadFromFiler(TVirtualReader& reader) {
  const int version = reader.ReadInteger();
  if (version != 0) RaiseArchiveVersionError(ClassName(), version);
  // Into temporaries: a failed read leaves the source as it was.
  const int priority = reader.ReadInteger();
  float values[6];
  for (float& v : values) v = float(reader.ReadFloat());
  std::string libraryName = reader.ReadString();
  std::string soundName = reader.ReadString();
  const bool mute = reader.ReadBoolean(), pause = reader.ReadBoolean();
  const int nbLoops = reader.ReadInteger();
  priority_ = priority;
  volume_ = values[0], minDistance_ = values[1], maxDistance_ = values[2];
  insideConeAngle_ = values[3], outsideConeAngle_ = values[4], coneOutsideVolume_ = values[5];
  // The link is rebuilt lazily by SoundLibrary() from libraryName_.
  library_ = nullptr;  // found again by name
  libraryName_ = std::move(libraryName);
  soundName_ = std::move(soundName);
  mute_ = mute, pause_ = pause, nbLoops_ = nbLoops;
  changes_ = sscOrigin | sscSample | sscParameters;
}

TGLSoundSource::~TGLSoundSource() {
  // This makes the emitter's Playing() false once its played source is gone.
  if (emitter_) emitter_->playedSource_ = nullptr;
  // Without this, the origin would later notify a destroyed source.
  if (origin_) origin_->RemoveFreeNotification(this);
  if (TGLSoundManager* manager = OwningManager()) manager->KillSource(this);
}

void TGLSoundSource::Assign(const TPersistent* source) {
  // The origin is set first, but the base Assign then overwrites changes_ with every flag.
  if (auto* s = dynamic_cast<const TGLSoundSource*>(source)) SetOrigin(s->origin_);
  TGLBaseSoundSource::Assign(source);
}

void TGLSoundSource::SetOrigin(TGLBaseSceneObject* object) {
  if (object == origin_) return;
  if (origin_) origin_->RemoveFreeNotification(this);
  origin_ = object;
  // The origin's free notification calls ObjectFreed, which clears origin_.
  if (origin_) origin_->AddFreeNotification(this);
  AddChange(sscOrigin);
}

void TGLSoundSource::ObjectFreed(TGLBaseSceneObject* object) {
  // The pointer is cleared without raising sscOrigin.
  if (object == origin_) origin_ = nullptr;
}

TGLSoundSources::TGLSoundSources(TPersistent* owner)
    : TCollection(owner, [](TCollection* c) -> std::unique_ptr<TCollectionItem> {
        return std::make_unique<TGLSoundSource>(c);
      }) {}

// --- manager ---

TGLSoundManager::TGLSoundManager(TComponent* owner)
    : TGLCadenceAbleComponent(owner), sources_(this) {}

TGLSoundManager::~TGLSoundManager() {
  // Deactivating first kills the sources and releases the active-manager slot. Unsubscribing from
  // the cadencer stops AdvanceTime from reaching a manager being destroyed.
  SetActive(false);
  SetCadencer(nullptr);
  SetListener(nullptr);
  sources_.Clear();
}

TGLSoundManager* ActiveSoundManager() { return activeManager; }

void TGLSoundManager::SetActive(bool v) {
  // Loaded applies the stored value once loading ends.
  if (loading_) {
    active_ = v;
    return;
  }
  if (v == active_) return;
  if (v) {
    // The other manager stays off even if this activation then fails.
    if (activeManager && activeManager != this) activeManager->SetActive(false);
    // When DoActivate returns false, active_ stays false and no manager is active.
    if (DoActivate()) {
      active_ = true;
      activeManager = this;
    }
  } else {
    // The default DoDeActivate kills the sources again and finds none left.
    KillAllSources();
    DoDeActivate();
    active_ = false;
    if (activeManager == this) activeManager = nullptr;
  }
}

void TGLSoundManager::Loaded() {
  loading_ = false;
  if (active_) {
    // active_ is reset so SetActive(true) does not return early on an unchanged value.
    active_ = false;
    SetActive(true);
  }
}

void TGLSoundManager::KillAllSources() {
  // Deleting from the back keeps the remaining indices valid.
  for (int i = sources_.Count() - 1; i >= 0; --i) sources_.Delete(i);
}

void TGLSoundManager::SetMute(bool v) {
  // Unmuting always runs, while mute_ is set only when DoMute reports success.
  if (!v) {
    DoUnMute();
    mute_ = false;
  } else if (DoMute()) {
    mute_ = true;
  }
}

void TGLSoundManager::SetPause(bool v) {
  if (!v) {
    DoUnPause();
    pause_ = false;
  } else if (DoPause()) {
    pause_ = true;
  }
}

bool TGLSoundManager::DoMute() {
  // Sources muted on their own are skipped, and DoUnMute skips them too, so they stay muted after
  // the manager unmutes.
  for (int i = 0; i < sources_.Count(); ++i)
    if (!sources_.Source(i)->Mute()) MuteSource(sources_.Source(i), true);
  return true;
}

void TGLSoundManager::DoUnMute() {
  for (int i = 0; i < sources_.Count(); ++i)
    if (!sources_.Source(i)->Mute()) MuteSource(sources_.Source(i), false);
}

bool TGLSoundManager::DoPause() {
  // Works like DoMute: sources paused on their own keep their pause.
  for (int i = 0; i < sources_.Count(); ++i)
    if (!sources_.Source(i)->Pause()) PauseSource(sources_.Source(i), true);
  return true;
}

void TGLSoundManager::DoUnPause() {
  for (int i = 0; i < sources_.Count(); ++i)
    if (!sources_.Source(i)->Pause()) PauseSource(sources_.Source(i), false);
}

void TGLSoundManager::SetMasterVolume(float v) {
  masterVolume_ = std::clamp(v, 0.0f, 1.0f);
  NotifyMasterVolumeChange();
}

void TGLSoundManager::SetMaxChannels(int v) { maxChannels_ = std::max(v, 1); }
// For example, 8000 becomes 11025, and an update frequency of 0.5 becomes 1.
void TGLSoundManager::SetOutputFrequency(int v) { outputFrequency_ = std::max(v, 11025); }
void TGLSoundManager::SetUpdateFrequency(float v) { updateFrequency_ = std::clamp(v, 1.0f, 60.0f); }

void TGLSoundManager::SetDistanceFactor(float v) {
  // Zero or a negative value falls back to 1, so -2 gives 1.
  distanceFactor_ = v > 0 ? v : 1;
  Notify3DFactorsChanged();
}

void TGLSoundManager::SetRollOffFactor(float v) {
  rollOffFactor_ = v > 0 ? v : 1;
  Notify3DFactorsChanged();
}

void TGLSoundManager::SetDopplerFactor(float v) {
  dopplerFactor_ = std::clamp(v, 0.0f, 10.0f);
  Notify3DFactorsChanged();
}

void TGLSoundManager::SetEnvironment(TGLSoundEnvironment v) {
  if (v == environment_) return;
  environment_ = v;
  NotifyEnvironmentChanged();
}

void TGLSoundManager::SetListener(TGLBaseSceneObject* object) {
  if (object == listener_) return;
  // The component free notification reaches Notification, which clears listener_.
  if (listener_) RemoveFreeNotification(listener_);
  listener_ = object;
  if (listener_) FreeNotification(listener_);
}

void TGLSoundManager::SetCadencer(TGLCadencer* cadencer) {
  if (cadencer == cadencer_) return;
  if (cadencer_) cadencer_->Unsubscribe(this);
  cadencer_ = cadencer;
  if (cadencer_) cadencer_->Subscribe(this);
}

void TGLSoundManager::Notification(TComponent* component, TOperation operation) {
  if (operation == opRemove) {
    // The pointers are dropped without unsubscribing, since the component is going away.
    if (component == listener_) listener_ = nullptr;
    if (component == cadencer_) cadencer_ = nullptr;
  }
  TGLCadenceAbleComponent::Notification(component, operation);
}

void TGLSoundManager::UpdateSources() {
  // Running backwards lets a derived UpdateSource delete the current source without shifting the
  // sources still to come.
  for (int i = sources_.Count() - 1; i >= 0; --i) UpdateSource(sources_.Source(i));
}

void TGLSoundManager::AdvanceTime(const TProgressTimes& progressTimes) {
  // The initial lastUpdateTime_ of -1e30 makes the first step update. At 10 Hz the interval is
  // 0.1: after an update at 0, a step at 0.05 does nothing, while a step at 0.15 updates with a
  // delta of 0.15.
  if (!active_) return;
  const float elapsed = float(progressTimes.newTime) - lastUpdateTime_;
  if (elapsed > 1 / updateFrequency_) {
    lastDeltaTime_ = elapsed;
    lastUpdateTime_ = float(progressTimes.newTime);
    UpdateSources();
  }
}

// --- emitter ---

TGLBSoundEmitter::TGLBSoundEmitter(TXCollection* owner)
    : TGLBehaviour(owner), source_(std::make_unique<TGLSoundSource>(nullptr)) {}

TGLBSoundEmitter::~TGLBSoundEmitter() { StopPlayedSource(); }

void TGLBSoundEmitter::StopPlayedSource() {
  if (!playedSource_) return;
  TCollection* sources = playedSource_->Collection();
  const int index = sources ? sources->IndexOf(playedSource_) : -1;
  // Deleting the source destroys it, and its destructor also clears playedSource_.
  if (index >= 0) sources->Delete(index);  // the source unlinks itself
  playedSource_ = nullptr;
}

void TGLBSoundEmitter::Assign(const TPersistent* source) {
  // Only the template settings are copied; the played state is not.
  if (auto* e = dynamic_cast<const TGLBSoundEmitter*>(source)) {
    source_->Assign(e->source_.get());
    return TGLBehaviour::Assign(source);
  }
  TGLBehaviour::Assign(source);
}

void TGLBSoundEmitter::SetPlaying(bool value) {
  TGLSoundManager* manager = ActiveSoundManager();
  // Without a manager the emitter can neither play nor stop: it says so, whatever it was
  // asked, a restored emitter included.
  if (!manager) {
    // The message shows even when stopping was asked, since the manager check comes before the
    // Playing() comparison.
    ShowSoundMessage("No Active Sound Manager.\r\nMake sure manager is created before emitter");
    return;
  }
  if (value == Playing()) return;
  if (!value) return StopPlayedSource();
  // The emitter link is set before Assign, and SetOrigin runs after it, so the owning scene object
  // replaces any origin the template carried.
  TGLSoundSource* played = manager->Sources().AddSource();
  played->emitter_ = this;
  playedSource_ = played;
  played->Assign(source_.get());
  played->SetOrigin(OwnerBaseSceneObject());
}

void TGLBSoundEmitter::WriteItemData(TVirtualWriter& writer) const {
  TGLBehaviour::WriteItemData(writer);
  writer.WriteInteger(0);
  source_->WriteToFiler(writer);
  // The played state is stored and applied by AfterOwnerLoaded.
  writer.WriteBoolean(Playing());
}

void TGLBSoundEmitter::ReadItemData(TVirtualReader& reader) {
  TGLBehaviour::ReadItemData(reader);
  const int version = reader.ReadInteger();
  if (version != 0) RaiseArchiveVersionError(ClassName(), version);
  // Into a new source: a failed read leaves the emitter as it was.
  auto source = std::make_unique<TGLSoundSource>(nullptr);
  source->ReadFromFiler(reader);
  const bool playing = reader.ReadBoolean();
  // The source and the played flag are committed only after every read succeeds.
  source_ = std::move(source);
  playingAfterLoad_ = playing;
}

// With no active manager, this shows the message even for an emitter saved as not playing.
void TGLBSoundEmitter::AfterOwnerLoaded() { SetPlaying(playingAfterLoad_); }

namespace {
struct TRegisterSound {
  // Registering at static initialization lets stored emitters be recreated by class.
  TRegisterSound() { AddXCollectionItemClass(XCollectionClassOf<TGLBSoundEmitter>()); }
} registerSound;
}  // namespace

}  // namespace gl3d
