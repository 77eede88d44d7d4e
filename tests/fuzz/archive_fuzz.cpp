// The tagged binary archive reader: any input must either load or raise one of the 3D code's
// exceptions, and a failed load must leave the object list exactly as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "render3d/maths/vectorlists.h"
#include "render3d/persistence/persistentclasses.h"

using namespace gl3d;

namespace {
// Lists do not own their items: free what the loaded lists hold, nested lists included.
void FreeDeep(TPersistentObjectList& list) {
  for (int i = list.Count() - 1; i >= 0; --i) {
    TObject* item = list.GetItem(i);
    if (auto* nested = dynamic_cast<TPersistentObjectList*>(item)) FreeDeep(*nested);
    delete item;
  }
  list.Clear();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // A successful load frees the items held before; a failed one keeps them.
  auto* sentinel = new TAffineVectorList;
  sentinel->AddXYZ(1, 2, 3);
  TPersistentObjectList list;
  list.Add(sentinel);
  try {
    list.LoadFromString(bytes);
  } catch (const Exception&) {
    if (list.Count() != 1 || list.GetItem(0) != sentinel || sentinel->Count() != 1) std::abort();
    list.FreeItemsAndClear();
    return 0;
  }
  // What loaded writes and loads again.
  std::string again;
  list.SaveToString(again);
  TPersistentObjectList copy;
  copy.LoadFromString(again);
  if (copy.Count() != list.Count()) std::abort();
  FreeDeep(copy);
  FreeDeep(list);
  return 0;
}
