#pragma once
// TUniStrings and TUniStringList: the lists of UTF-16 lines behind every interface text
// table, every saved game and the lines and items of the controls. Loading recognises the
// byte-order mark (UTF-16LE, UTF-16BE, UTF-8) and takes a text without one as 8-bit (code
// page 1252); saving always writes FF FE and UTF-16LE lines, each ended by CR LF.

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/unisystem.h"
#include "widgets/widestrings.h"

namespace tessaro {

enum class TTextEncoding { teAnsi = 0, teUtf16LE = 1, teUtf16BE = 2, teUtf8 = 3 };
enum class TDuplicates { dupIgnore = 0, dupAccept = 1, dupError = 2 };

// The encoding announced at `position` of the bytes; the position moves past the mark
// (two bytes for UTF-16, three for UTF-8) and stays put for an 8-bit text.
TTextEncoding DetectTextEncoding(std::string_view bytes, size_t& position);

// The whole text of the bytes as the list's loading reads it: the encoding is detected and
// returned, the mark dropped, UTF-16 decoded (an odd last byte is not part of the text),
// UTF-8 decoded (malformed: empty), anything else taken as 8-bit text. NUL code units are
// kept, so that a reader can see them before SetTextStr ends the text at the first one.
WideString DecodeStreamText(std::string_view bytes, TTextEncoding& encoding);

// The lists of the system: loading recognises the byte-order mark, saving writes one.
class TUniStrings : public TWideStrings {
 public:
  // The whole byte content of a stream: the encoding is detected, the text split into lines.
  void LoadFromStream(std::string_view bytes) override { ReadStreamText(bytes, true); }
  // FF FE then the text as UTF-16LE.
  std::string SaveToStream() const override { return WriteStreamText(true); }
  // Also records the encoding the file was found in.
  void LoadFromFile(const std::filesystem::path& file) override;
  TTextEncoding LoadedEncoding() const { return loadedEncoding_; }

  // With detection, as DecodeStreamText; without, the bytes are UTF-16LE.
  virtual void ReadStreamText(std::string_view bytes, bool detect);
  // The text as UTF-16LE, behind FF FE when mark is set.
  virtual std::string WriteStreamText(bool mark) const;

 private:
  TTextEncoding loadedEncoding_ = TTextEncoding::teUtf16LE;
};

// The concrete list. A sorted list keeps its lines in CompareStrings order and handles
// duplicates by its Duplicates mode.
class TUniStringList : public TUniStrings {
 public:
  using CompareFn = std::function<int(const TUniStringList&, int, int)>;

  TUniStringList() = default;
  ~TUniStringList() override;

  WideString Get(int index) const override;
  int GetCount() const override { return static_cast<int>(items_.size()); }
  int GetCapacity() const override { return capacity_; }
  void SetCapacity(int capacity) override;
  void* GetObject(int index) const override;
  void Put(int index, const WideString& text) override;
  void PutObject(int index, void* object) override;

  int Add(const WideString& text) override;
  int AddObject(const WideString& text, void* object) override;
  void Insert(int index, const WideString& text) override;
  void InsertObject(int index, const WideString& text, void* object) override;
  void Delete(int index) override;
  void Clear() override;
  void Exchange(int index1, int index2) override;
  // A sorted list refuses, before anything changes.
  void Move(int from, int to) override;

  int IndexOf(const WideString& text) const override;
  int IndexOfName(const WideString& name) const override;
  // Binary search of a sorted list: true when found; index is the line found (the first of
  // a run of equal lines in accept mode) or the insertion point.
  virtual bool Find(const WideString& text, int& index) const;

  virtual void Sort();
  virtual void CustomSort(const CompareFn& compare);

  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);
  TDuplicates Duplicates() const { return duplicates_; }
  void SetDuplicates(TDuplicates duplicates) { duplicates_ = duplicates; }
  bool CaseSensitive() const { return caseSensitive_; }
  void SetCaseSensitive(bool caseSensitive);

  // Locale comparison of two lines, ignoring case unless CaseSensitive is set.
  int CompareStrings(const WideString& a, const WideString& b) const override;

  std::function<void(TUniStringList&)> OnChange;
  std::function<void(TUniStringList&)> OnChanging;

 protected:
  void SetUpdateState(bool updating) override;
  virtual void Changed();
  virtual void Changing();
  virtual void InsertItem(int index, const WideString& text, void* object);

 private:
  struct Item {
    WideString text;
    void* object = nullptr;
  };

  void Grow();
  void CheckIndex(int index, int limit) const;
  void ExchangeItems(int index1, int index2);
  void QuickSort(int left, int right, const CompareFn& compare);

  std::vector<Item> items_;
  int capacity_ = 0;
  bool sorted_ = false;
  TDuplicates duplicates_ = TDuplicates::dupIgnore;
  bool caseSensitive_ = false;
  bool updating_ = false;
};

}  // namespace tessaro
