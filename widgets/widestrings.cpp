/*
 * Builds the whole line-list behaviour on the storage methods a concrete list provides: Get,
 * GetCount, Insert, Delete, Clear and the optional object slots. Bulk changes run inside a
 * TUpdateBracket, so SetUpdateState sees one true at the outermost begin and one false at the
 * outermost end, however deep the nesting. Whole-text, stream and file input and output all pass
 * through GetTextStr and SetTextStr, and the stream form is UTF-16LE bytes. Each of the three
 * text-form characters stores its default on first read and sets its defined bit.
 */
#include "widgets/widestrings.h"

#include <QCollator>
#include <QLocale>
#include <QString>

#include "widgets/unifiles.h"

namespace tessaro {

namespace {

QString toQString(const WideString& s) {
  return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

WideString fromQString(const QString& s) {
  return WideString(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size()));
}

}  // namespace

void RaiseListIndexError(int index) {
  throw EStringListError("Indice de liste hors limites (" + std::to_string(index) + ")");
}

// ---- storage defaults ------------------------------------------------------------------------

void* TWideStrings::GetObject(int /*index*/) const { return nullptr; }
void TWideStrings::PutObject(int /*index*/, void* /*object*/) {}
void TWideStrings::SetCapacity(int /*capacity*/) {}
void TWideStrings::SetUpdateState(bool /*updating*/) {}

void TWideStrings::BeginUpdate() {
  // Only the 0 to 1 step notifies the list; nested brackets just count.
  if (updateCount_++ == 0) SetUpdateState(true);
}

void TWideStrings::EndUpdate() {
  // An EndUpdate without a matching BeginUpdate leaves the count at 0 and sends nothing; only the
  // 1 to 0 step calls SetUpdateState(false).
  if (updateCount_ > 0 && --updateCount_ == 0) SetUpdateState(false);
}

// ---- lines ------------------------------------------------------------------------------------

void TWideStrings::Put(int index, const WideString& text) {
  // The object is read before Delete removes the line and is reinserted at the same index, so the
  // text changes while the object stays.
  void* object = GetObject(index);
  Delete(index);
  InsertObject(index, text, object);
}

int TWideStrings::Add(const WideString& text) {
  const int index = GetCount();
  Insert(index, text);
  return index;
}

int TWideStrings::AddObject(const WideString& text, void* object) {
  const int index = Add(text);
  PutObject(index, object);
  return index;
}

void TWideStrings::InsertObject(int index, const WideString& text, void* object) {
  Insert(index, text);
  PutObject(index, object);
}

void TWideStrings::Exchange(int index1, int index2) {
  TUpdateBracket bracket(*this);
  // The first line's text and object are saved before index1 is overwritten; Put keeps index1's
  // old object, so PutObject must set the other one explicitly.
  const WideString text = Get(index1);
  void* object = GetObject(index1);
  Put(index1, Get(index2));
  PutObject(index1, GetObject(index2));
  Put(index2, text);
  PutObject(index2, object);
}

void TWideStrings::Move(int from, int to) {
  if (from == to) return;
  // Checked first: found bad only after the line was taken out, the line would be lost.
  const WideString text = Get(from);
  void* object = GetObject(from);
  if (to < 0 || to >= GetCount()) RaiseListIndexError(to);
  TUpdateBracket bracket(*this);
  Delete(from);
  InsertObject(to, text, object);
}

void TWideStrings::AddStrings(const TWideStrings& strings) {
  TUpdateBracket bracket(*this);
  // Counted once: adding a list to itself doubles it instead of running on for ever.
  const int count = strings.GetCount();
  for (int i = 0; i < count; ++i) AddObject(strings.Get(i), strings.GetObject(i));
}

void TWideStrings::AddStrings(const QStringList& strings) {
  TUpdateBracket bracket(*this);
  for (const QString& line : strings) Add(fromQString(line));
}

// ---- searching --------------------------------------------------------------------------------

int TWideStrings::CompareText(const WideString& a, const WideString& b, bool caseSensitive) {
  // One collator per case mode, created on first use on the calling thread.
  thread_local QCollator sensitive = [] {
    QCollator c{QLocale()};
    c.setCaseSensitivity(Qt::CaseSensitive);
    return c;
  }();
  thread_local QCollator insensitive = [] {
    QCollator c{QLocale()};
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
  }();
  // The collator's result can be any signed value; it is folded to -1, 0 or 1, so 7 becomes 1.
  const int r = (caseSensitive ? sensitive : insensitive).compare(toQString(a), toQString(b));
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int TWideStrings::CompareStrings(const WideString& a, const WideString& b) const {
  // Always case-insensitive here; an override can call CompareText with true for case-sensitive
  // comparison.
  return CompareText(a, b, false);
}

int TWideStrings::IndexOf(const WideString& text) const {
  for (int i = 0; i < GetCount(); ++i)
    if (CompareStrings(Get(i), text) == 0) return i;
  return -1;
}

int TWideStrings::IndexOfName(const WideString& name) const {
  const char16_t separator = NameValueSeparator();
  for (int i = 0; i < GetCount(); ++i) {
    const WideString line = Get(i);
    // Only the first separator splits: for "a=b=c" with "=" the name is "a". Lines without the
    // separator never match.
    const size_t at = line.find(separator);
    if (at != WideString::npos && CompareStrings(line.substr(0, at), name) == 0) return i;
  }
  return -1;
}

int TWideStrings::IndexOfObject(const void* object) const {
  for (int i = 0; i < GetCount(); ++i)
    if (GetObject(i) == object) return i;
  return -1;
}

bool TWideStrings::Equals(const TWideStrings& other) const {
  if (GetCount() != other.GetCount()) return false;
  for (int i = 0; i < GetCount(); ++i)
    if (Get(i) != other.Get(i)) return false;
  return true;
}

// ---- the whole text --------------------------------------------------------------------------

WideString TWideStrings::GetTextStr() const {
  WideString text;
  for (int i = 0; i < GetCount(); ++i) {
    text += Get(i);
    // Example: lines "a" and "b" give "a\r\nb\r\n"; an empty list gives an empty text.
    text += u"\r\n";
  }
  return text;
}

void TWideStrings::SetTextStr(std::u16string_view text) {
  TUpdateBracket bracket(*this);
  Clear();
  size_t p = 0;
  // Reading past the end yields NUL, so a view without a NUL stops at its size just as one with an
  // embedded NUL stops there.
  const auto at = [&](size_t i) { return i < text.size() ? text[i] : u'\0'; };
  while (at(p) != u'\0') {
    const size_t start = p;
    while (at(p) != u'\0' && at(p) != u'\n' && at(p) != u'\r' && at(p) != u'\u2028') ++p;
    Add(WideString(text.substr(start, p - start)));
    // At most one of each break kind is consumed, in this order, so "\r\n" is a single break while
    // "a\r\rb" gives "a", "", "b"; after a final break at(p) is NUL, so no empty line is added.
    if (at(p) == u'\r') ++p;
    if (at(p) == u'\n') ++p;
    if (at(p) == u'\u2028') ++p;
  }
}

TWideBuf TWideStrings::GetText() const {
  const WideString text = GetTextStr();
  // text is a local, so copying it into a separately allocated buffer is what lets the result
  // outlive this call.
  return TWideBuf(WideBufNew(text.c_str()));
}

void TWideStrings::SetText(const char16_t* text) { SetTextStr(PWideCharToWideString(text)); }

// ---- streams and files ------------------------------------------------------------------------

void TWideStrings::LoadFromStream(std::string_view bytes) { SetTextStr(UTF16LEToWide(bytes)); }

std::string TWideStrings::SaveToStream() const { return WideToUTF16LE(GetTextStr()); }

void TWideStrings::LoadFromFile(const std::filesystem::path& file) {
  LoadFromStream(ReadFileBytes(file));
}

void TWideStrings::SaveToFile(const std::filesystem::path& file) const {
  WriteFileAtomically(file, SaveToStream());
}

// ---- copies -------------------------------------------------------------------------------------

void TWideStrings::Assign(const TWideStrings& source) {
  // Cleared first, a list assigned to itself would lose every line.
  if (&source == this) return;
  TUpdateBracket bracket(*this);
  Clear();
  // The defined bits are copied with the stored characters, so a character still unset on the
  // source stays unset here and will take its default on first read.
  defined_ = source.defined_;
  delimiter_ = source.delimiter_;
  quoteChar_ = source.quoteChar_;
  nameValueSeparator_ = source.nameValueSeparator_;
  AddStrings(source);
}

void TWideStrings::Assign(const QStringList& source) {
  TUpdateBracket bracket(*this);
  Clear();
  AddStrings(source);
}

void TWideStrings::AssignTo(QStringList& dest) const {
  dest.clear();
  dest.reserve(GetCount());
  for (int i = 0; i < GetCount(); ++i) dest.append(toQString(Get(i)));
}

// ---- the characters of the text forms --------------------------------------------------------

char16_t TWideStrings::DefinedChar(uint8_t bit, char16_t& stored, char16_t fallback) const {
  // On the first read of an unset character the fallback is stored and its bit is set, which is
  // why these fields and defined_ are mutable; later reads return the stored value.
  if (!(defined_ & bit)) {
    stored = fallback;
    defined_ |= bit;
  }
  return stored;
}

char16_t TWideStrings::Delimiter() const { return DefinedChar(sdDelimiter, delimiter_, u','); }
char16_t TWideStrings::QuoteChar() const { return DefinedChar(sdQuoteChar, quoteChar_, u'"'); }
char16_t TWideStrings::NameValueSeparator() const {
  return DefinedChar(sdNameValueSeparator, nameValueSeparator_, u'=');
}

void TWideStrings::SetDelimiter(char16_t c) {
  delimiter_ = c;
  defined_ |= sdDelimiter;
}

void TWideStrings::SetQuoteChar(char16_t c) {
  quoteChar_ = c;
  defined_ |= sdQuoteChar;
}

void TWideStrings::SetNameValueSeparator(char16_t c) {
  nameValueSeparator_ = c;
  defined_ |= sdNameValueSeparator;
}

}  // namespace tessaro
