#pragma once
// TUniStringList: the list of UTF-16 lines behind every interface text table and every
// saved game. Loading recognises the byte-order mark (UTF-16LE, UTF-16BE, UTF-8) and takes
// a text without one as 8-bit (code page 1252); saving always writes FF FE and UTF-16LE
// lines, each ended by CR LF.
//
// Lines may carry an object reference beside them (not owned). A sorted list keeps its
// lines in CompareStrings order and handles duplicates by its Duplicates mode.

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/unisystem.h"

namespace tessaro {

enum class TTextEncoding { teAnsi = 0, teUtf16LE = 1, teUtf16BE = 2, teUtf8 = 3 };
enum class TDuplicates { dupIgnore = 0, dupAccept = 1, dupError = 2 };

class EStringListError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The encoding announced at `position` of the bytes; the position moves past the mark
// (two bytes for UTF-16, three for UTF-8) and stays put for an 8-bit text.
TTextEncoding DetectTextEncoding(std::string_view bytes, size_t& position);

// The whole text of the bytes as the list's loading reads it: the encoding is detected and
// returned, the mark dropped, UTF-16 decoded (an odd last byte is not part of the text),
// UTF-8 decoded (malformed: empty), anything else taken as 8-bit text. NUL code units are
// kept, so that a reader can see them before SetTextStr ends the text at the first one.
WideString DecodeStreamText(std::string_view bytes, TTextEncoding& encoding);

class TUniStringList {
 public:
  using CompareFn = std::function<int(const TUniStringList&, int, int)>;

  TUniStringList() = default;
  TUniStringList(const TUniStringList&) = delete;
  TUniStringList& operator=(const TUniStringList&) = delete;
  ~TUniStringList();

  int Count() const { return static_cast<int>(items_.size()); }
  int Capacity() const { return capacity_; }
  void SetCapacity(int capacity);

  const WideString& Get(int index) const;
  void* GetObject(int index) const;
  void Put(int index, const WideString& text);
  void PutObject(int index, void* object);

  int Add(const WideString& text);
  int AddObject(const WideString& text, void* object);
  void Insert(int index, const WideString& text);
  void InsertObject(int index, const WideString& text, void* object);
  void Delete(int index);
  void Clear();
  void Exchange(int index1, int index2);
  void Move(int from, int to);

  int IndexOf(const WideString& text) const;
  int IndexOfName(const WideString& name) const;
  int IndexOfObject(const void* object) const;
  // Binary search of a sorted list: true when found; index is the line found (the first of
  // a run of equal lines in accept mode) or the insertion point.
  bool Find(const WideString& text, int& index) const;

  void Sort();
  void CustomSort(const CompareFn& compare);

  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);
  TDuplicates Duplicates() const { return duplicates_; }
  void SetDuplicates(TDuplicates duplicates) { duplicates_ = duplicates; }
  bool CaseSensitive() const { return caseSensitive_; }
  void SetCaseSensitive(bool caseSensitive);
  char16_t NameValueSeparator() const { return nameValueSeparator_; }
  void SetNameValueSeparator(char16_t c) { nameValueSeparator_ = c; }

  // Locale comparison of two lines (negative, 0, positive), ignoring case unless
  // CaseSensitive is set.
  int CompareStrings(const WideString& a, const WideString& b) const;
  bool Equals(const TUniStringList& other) const;

  void BeginUpdate();
  void EndUpdate();
  std::function<void(TUniStringList&)> OnChange;
  std::function<void(TUniStringList&)> OnChanging;

  // Every line followed by CR LF.
  WideString GetTextStr() const;
  // Splits on CR LF, lone CR, lone LF and U+2028 (taken together once, in that order); a NUL
  // ends the text. A final line break yields no empty last line.
  void SetTextStr(std::u16string_view text);

  // The whole byte content of a stream: the encoding is detected, the text split into lines.
  void LoadFromStream(std::string_view bytes);
  // FF FE then the text as UTF-16LE.
  std::string SaveToStream() const;
  // Raise EFOpenError / EFCreateError (widgets/unifiles.h); saving replaces the file only
  // once the whole text is written.
  void LoadFromFile(const std::filesystem::path& file);
  void SaveToFile(const std::filesystem::path& file) const;
  TTextEncoding LoadedEncoding() const { return loadedEncoding_; }

 private:
  struct Item {
    WideString text;
    void* object = nullptr;
  };

  void Changed();
  void Changing();
  void InsertItem(int index, const WideString& text, void* object);
  void Grow();
  void CheckIndex(int index, int limit) const;
  void ExchangeItems(int index1, int index2);
  void QuickSort(int left, int right, const CompareFn& compare);
  void SetUpdateState(bool updating);

  std::vector<Item> items_;
  int capacity_ = 0;
  bool sorted_ = false;
  TDuplicates duplicates_ = TDuplicates::dupIgnore;
  bool caseSensitive_ = false;
  char16_t nameValueSeparator_ = u'=';
  int updateCount_ = 0;
  bool updating_ = false;
  TTextEncoding loadedEncoding_ = TTextEncoding::teUtf16LE;
};

}  // namespace tessaro
