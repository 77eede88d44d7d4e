/*
 * Maps a type and name onto a path in Qt's resource system and reads or tests the resource there.
 * Both parts are upper-cased, so "rcdata"/"x" and "RCDATA"/"X" name the same resource,
 * ":/RCDATA/X".
 */
#include "platform/resources.h"

#include <QFile>
#include <QString>

namespace tessaro::platform {

namespace {

QString resourcePath(std::string_view type, std::string_view name) {
  const QString t = QString::fromUtf8(type.data(), static_cast<qsizetype>(type.size())).toUpper();
  const QString n = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toUpper();
  return QStringLiteral(":/") + t + QLatin1Char('/') + n;
}

}  // namespace

std::optional<std::string> LoadResource(std::string_view type, std::string_view name) {
  QFile file(resourcePath(type, name));
  // A resource that is missing or will not open gives nothing, never an empty string.
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

bool HasResource(std::string_view type, std::string_view name) {
  return QFile::exists(resourcePath(type, name));
}

}  // namespace tessaro::platform
