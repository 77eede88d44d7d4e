#pragma once
// TWideStrings: the abstract list of UTF-16 lines, each with an optional object reference
// beside it (not owned). Concrete lists give the storage (Get, GetCount, Insert, Delete,
// Clear, and what they do better); everything else is built on those here: adding,
// moving, searching, the whole text, copying from and to other lists.
//
// A list also carries three characters for the lines' text forms: the delimiter (","),
// the quote character ('"') and the name-value separator ("="). Each reads as its default
// until it is set, and a copy of a list (Assign) copies whether each was set.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include <QStringList>

#include "widgets/unisystem.h"
#include "widgets/widebuf.h"

namespace tessaro {

// A list operation refused: a bad index, a change a sorted list forbids, a duplicate. The
// list is unchanged.
class EStringListError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// "Indice de liste hors limites (index)".
[[noreturn]] void RaiseListIndexError(int index);

class TWideStrings {
 public:
  TWideStrings() = default;
  TWideStrings(const TWideStrings&) = delete;
  TWideStrings& operator=(const TWideStrings&) = delete;
  virtual ~TWideStrings() = default;

  // ---- storage, given by each concrete list ---------------------------------------------
  virtual WideString Get(int index) const = 0;
  virtual int GetCount() const = 0;
  virtual void Insert(int index, const WideString& text) = 0;
  virtual void Delete(int index) = 0;
  virtual void Clear() = 0;
  // Without storage for them, objects read as nullptr and are not kept.
  virtual void* GetObject(int index) const;
  virtual void PutObject(int index, void* object);
  virtual int GetCapacity() const { return GetCount(); }
  virtual void SetCapacity(int capacity);
  // Called with true by the first BeginUpdate, with false by the last EndUpdate.
  virtual void SetUpdateState(bool updating);

  int Count() const { return GetCount(); }
  int Capacity() const { return GetCapacity(); }

  // ---- lines ---------------------------------------------------------------------------
  // Replaces the text of a line and keeps its object.
  virtual void Put(int index, const WideString& text);
  virtual int Add(const WideString& text);
  virtual int AddObject(const WideString& text, void* object);
  virtual void InsertObject(int index, const WideString& text, void* object);
  virtual void Exchange(int index1, int index2);
  // Moves a line with its object; both positions are checked before anything changes.
  virtual void Move(int from, int to);
  // Every line of the other list, with its object.
  virtual void AddStrings(const TWideStrings& strings);
  // Every line of a window-system list.
  virtual void AddStrings(const QStringList& strings);

  // ---- searching -----------------------------------------------------------------------
  // Locale comparison of two lines (negative, 0, positive), ignoring case.
  virtual int CompareStrings(const WideString& a, const WideString& b) const;
  virtual int IndexOf(const WideString& text) const;
  // First line "name<separator>..." whose name compares equal; -1 when none.
  virtual int IndexOfName(const WideString& name) const;
  virtual int IndexOfObject(const void* object) const;
  // Equal counts and every line equal code unit for code unit.
  bool Equals(const TWideStrings& other) const;

  // ---- the whole text ------------------------------------------------------------------
  // Every line followed by CR LF, the last one too.
  virtual WideString GetTextStr() const;
  // Splits on CR LF, lone CR, lone LF and U+2028 (taken together once, in that order); a
  // NUL ends the text. A final line break yields no empty last line.
  virtual void SetTextStr(std::u16string_view text);
  // A copy of GetTextStr in a new buffer, with its terminator.
  virtual TWideBuf GetText() const;
  // SetTextStr of the text up to its terminator; nullptr clears the list.
  virtual void SetText(const char16_t* text);

  // ---- streams and files ---------------------------------------------------------------
  // Here raw UTF-16LE without a byte-order mark (an odd last byte is not part of the text);
  // the lists of the system read and write with marks (TUniStrings).
  virtual void LoadFromStream(std::string_view bytes);
  virtual std::string SaveToStream() const;
  // Raise EFOpenError / EFCreateError (widgets/unifiles.h); saving goes through
  // WriteFileAtomically: a crash leaves the old text, the new one, or a file the readers
  // refuse, never a mix.
  virtual void LoadFromFile(const std::filesystem::path& file);
  virtual void SaveToFile(const std::filesystem::path& file) const;

  // ---- copies --------------------------------------------------------------------------
  // From another list: its lines, objects, the three characters and whether each was set.
  // Assigning a list to itself changes nothing.
  virtual void Assign(const TWideStrings& source);
  // From a window-system list: its lines (it carries no objects and no characters, so the
  // three characters stay as they are).
  virtual void Assign(const QStringList& source);
  void AssignTo(TWideStrings& dest) const { dest.Assign(*this); }
  void AssignTo(QStringList& dest) const;

  // ---- update brackets -------------------------------------------------------------------
  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return updateCount_; }

  // ---- the characters of the text forms --------------------------------------------------
  char16_t Delimiter() const;
  void SetDelimiter(char16_t c);
  char16_t QuoteChar() const;
  void SetQuoteChar(char16_t c);
  char16_t NameValueSeparator() const;
  void SetNameValueSeparator(char16_t c);

 protected:
  // Locale comparison with the given case sensitivity.
  static int CompareText(const WideString& a, const WideString& b, bool caseSensitive);

 private:
  // Bits of the defined flags: which character was set.
  enum : uint8_t { sdDelimiter = 1, sdQuoteChar = 2, sdNameValueSeparator = 4 };
  char16_t DefinedChar(uint8_t bit, char16_t& stored, char16_t fallback) const;

  mutable uint8_t defined_ = 0;
  mutable char16_t delimiter_ = 0;
  mutable char16_t quoteChar_ = 0;
  mutable char16_t nameValueSeparator_ = 0;
  int updateCount_ = 0;
};

// An update bracket for the length of a scope, exceptions included.
class TUpdateBracket {
 public:
  explicit TUpdateBracket(TWideStrings& list) : list_(list) { list_.BeginUpdate(); }
  ~TUpdateBracket() { list_.EndUpdate(); }
  TUpdateBracket(const TUpdateBracket&) = delete;
  TUpdateBracket& operator=(const TUpdateBracket&) = delete;

 private:
  TWideStrings& list_;
};

}  // namespace tessaro
