/*
 * Plays a checked WAV image through Qt Multimedia's default output, or nothing when there is none.
 * CreateSoundOutput picks the output; Play builds a Qt audio format from the wave's header, wraps
 * a copy of the samples in a pull device and starts a sink reading from it. Each Play first stops
 * what played; source and sink live until the next Play, Stop or destruction, and Stop destroys
 * the sink before the source it reads.
 */
#include "platform/sound.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QEventLoop>
#include <QIODevice>
#include <QMediaDevices>
#include <QTimer>
#include <QtDebug>

#include <algorithm>
#include <cstring>

namespace tessaro::platform {

namespace {

// The samples, read once or round and round: the audio sink pulls from it as it needs.
class TSampleSource : public QIODevice {
 public:
  // The samples are copied into the byte array, so the caller's image need not outlive the sound.
  TSampleSource(std::string_view samples, bool loop)
      : samples_(samples.data(), qsizetype(samples.size())), loop_(loop) {}
  bool isSequential() const override { return true; }
  // A looping source with samples always reports the whole sound as available, since it never runs
  // out; otherwise only what is left.
  qint64 bytesAvailable() const override {
    return (loop_ && !samples_.isEmpty() ? samples_.size() : samples_.size() - position_) +
           QIODevice::bytesAvailable();
  }

 protected:
  // Fills across the loop's end: with 1000 bytes, position 900 and max 300, a looping source gives
  // 100, wraps and gives 200 more. Without looping it gives the 100 and then 0; empty samples
  // always give 0.
  qint64 readData(char* out, qint64 max) override {
    qint64 done = 0;
    while (done < max && !samples_.isEmpty()) {
      if (position_ == samples_.size()) {
        if (!loop_) break;
        position_ = 0;
      }
      const qint64 n = std::min(max - done, samples_.size() - position_);
      std::memcpy(out + done, samples_.constData() + position_, size_t(n));
      position_ += n;
      done += n;
    }
    return done;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QByteArray samples_;
  qint64 position_ = 0;
  bool loop_;
};

// Format tag 3 is 32-bit float; integer samples go by their width, 8 unsigned, 16 and 32 signed.
QAudioFormat::SampleFormat SampleFormat(const TWaveFormat& f) {
  if (f.formatTag == 3) return QAudioFormat::Float;
  switch (f.bitsPerSample) {
    case 8: return QAudioFormat::UInt8;
    case 16: return QAudioFormat::Int16;
    default: return QAudioFormat::Int32;
  }
}

class TQtSoundOutput : public TSoundOutput {
 public:
  explicit TQtSoundOutput(const QAudioDevice& device) : device_(device) {}
  ~TQtSoundOutput() override { Stop(); }

  bool Play(const TWaveImage& wave, bool loop, bool wait) override {
    Stop();
    // Refused only after Stop, so a refused call still silences the sound that played.
    if (loop && wait) return false;
    QAudioFormat format;
    format.setSampleRate(int(wave.format.samplesPerSecond));
    format.setChannelCount(wave.format.channels);
    format.setSampleFormat(SampleFormat(wave.format));
    if (!device_.isFormatSupported(format))
      return Failed("the audio device does not take this format");
    source_ = std::make_unique<TSampleSource>(wave.samples, loop);
    source_->open(QIODevice::ReadOnly);
    sink_ = std::make_unique<QAudioSink>(device_, format);
    sink_->start(source_.get());
    if (sink_->error() != QAudio::NoError) return Failed("the audio device did not start");
    if (wait) {
      // Played out when the sink runs dry; bounded by the sound's length and a margin.
      QEventLoop done;
      QObject::connect(sink_.get(), &QAudioSink::stateChanged, &done, [&](QAudio::State s) {
        if (s != QAudio::ActiveState) done.quit();
      });
      // Bytes over block size over rate: 176400 bytes in 4-byte blocks at 44100 Hz is 1 second, so
      // the timer gives up after 3000 ms.
      const double seconds =
          double(wave.samples.size()) / wave.format.blockAlign / wave.format.samplesPerSecond;
      QTimer::singleShot(int(seconds * 1000) + 2000, &done, &QEventLoop::quit);
      // A sink already stopped is not waited for at all.
      if (sink_->state() == QAudio::ActiveState) done.exec();
      Stop();
    }
    return true;
  }

  void Stop() override {
    if (sink_) sink_->stop();
    sink_.reset();
    source_.reset();
  }

 private:
  // The audio layer failing is no reason to stop the game: say so once, then stay silent.
  bool Failed(const char* reason) {
    if (!warned_) qWarning("sound: %s; the game goes on without sound", reason);
    warned_ = true;
    Stop();
    return false;
  }

  QAudioDevice device_;
  std::unique_ptr<TSampleSource> source_;
  std::unique_ptr<QAudioSink> sink_;
  bool warned_ = false;
};

}  // namespace

std::unique_ptr<TSoundOutput> CreateSoundOutput() {
  // Without a Qt application, or without a default output device, the silent output is used.
  if (QCoreApplication::instance()) {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (!device.isNull()) return std::make_unique<TQtSoundOutput>(device);
  }
  return std::make_unique<TSilentSoundOutput>();
}

}  // namespace tessaro::platform
