#pragma once
// Crossing between the layer's UTF-16 strings and Qt's: both hold UTF-16 code units, so
// the conversion copies them as they are (surrogates and unpaired halves included).

#include <QString>

#include <string_view>

#include "widgets/unisystem.h"

namespace tessaro {

inline QString QStr(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

inline WideString WStr(const QString& text) { return text.toStdU16String(); }

}  // namespace tessaro
