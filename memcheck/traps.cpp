// The trap tables and the two traps.
//
// How a call reaches a trap: a virtual call loads the object's table pointer, adds the slot's
// position and calls the function pointer found there. For a released object, the allocation
// hooks have set the table pointer to the address point of ReleasedInstanceTable, so slot k
// calls InstanceTrapEntry<k>, which knows k and reads its own return address (the faulty
// call). Table pointers of further bases (a second base's subobject has a table of its own)
// lead to ReleasedInterfaceTable, whose entries are all InterfaceTrapEntry. Both return to
// the caller without running anything; the caller cleans up its own arguments, so an entry
// fits a method of any parameter list.

#include "memcheck/traps.h"

#include <array>
#include <limits>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "memcheck/blocks.h"
#include "memcheck/checker.h"
#include "memcheck/debuginfo.h"
#include "memcheck/findings.h"
#include "memcheck/state.h"

namespace tessaro::memcheck {

void ReleasedInstance::Released() {}

namespace {

// A virtual table as the Itanium C++ ABI lays it out: offset to the complete object and type
// information before the address point, then one function per slot.
struct TTrapTable {
  intptr_t OffsetToTop;
  const std::type_info* TypeInformation;
  const void* Entries[TrapTableSize];
};

TTrapTable instanceTable;
TTrapTable interfaceTable;

// A method is called with the object first, except one that returns a large value: it gets
// the address of that value first and the object second. The released object is the one
// whose table pointer leads to the instance table.
void* ReleasedObjectOf(void* first, void* second) {
  return *static_cast<const void* const*>(first) == ReleasedInstanceTable() ? first : second;
}

template <int Slot>
void InstanceTrapEntry(void* first, void* second) {
  ReleasedInstanceTrap(ReleasedObjectOf(first, second), Slot,
                       reinterpret_cast<uintptr_t>(__builtin_return_address(0)));
}

void InterfaceTrapEntry() {
  ReleasedInterfaceTrap(reinterpret_cast<uintptr_t>(__builtin_return_address(0)));
}

template <int... Slots>
void FillInstanceEntries(std::integer_sequence<int, Slots...>) {
  ((instanceTable.Entries[Slots] = reinterpret_cast<const void*>(&InstanceTrapEntry<Slots>)), ...);
}

// The site of a faulty call: one byte back from where it returns lies inside the call
// instruction. 0xFFFF stands for "no frame".
uintptr_t CallSite(uintptr_t returnAddress) { return returnAddress ? returnAddress - 1 : 0xFFFF; }

// Whether a slot holds one of the destructor's two entries (complete and deleting object).
// The debug information names the function in the slot; without it, the slots are taken to
// follow the common layout of a class whose first virtual function is its destructor.
bool IsDestructorSlot(const void* table, int slot) {
  const uintptr_t function = static_cast<const uintptr_t*>(table)[slot];
  if (function > CodeBase && function - CodeBase <= std::numeric_limits<uint32_t>::max()) {
    if (const TRoutineDebugInfos* routine =
            FindRoutine(static_cast<uint32_t>(function - CodeBase))) {
      const std::string& name = routine->Name;
      return name.find("::~") != std::string::npos || name.starts_with("~");
    }
  }
  return slot < 2;
}

constexpr int destroyEntry = 7;
constexpr int firstOrdinaryEntry = 8;

}  // namespace

const void* ReleasedInstanceTable() { return &instanceTable.Entries[0]; }
const void* ReleasedInterfaceTable() { return &interfaceTable.Entries[0]; }

void FillTrapTables() {
  for (TTrapTable* table : {&instanceTable, &interfaceTable}) {
    table->OffsetToTop = 0;
    table->TypeInformation = &typeid(ReleasedInstance);
  }
  FillInstanceEntries(std::make_integer_sequence<int, TrapTableSize>());
  for (const void*& entry : interfaceTable.Entries)
    entry = reinterpret_cast<const void*>(&InterfaceTrapEntry);
}

std::string VirtualMethodText(int index) {
  static constexpr std::array<std::string_view, 8> builtIn = {
      "SafeCallException", "AfterConstruction", "BeforeDestruction", "Dispatch",
      "DefaultHandler",    "NewInstance",       "FreeInstance",      "Destroy"};
  if (index >= 0 && index < static_cast<int>(builtIn.size()))
    return std::string(builtIn[static_cast<size_t>(index)]);
  return std::to_string(index + 1) + "\u00B0 virtual method";
}

int EntryOfSlot(const void* table, int slot) {
  if (IsDestructorSlot(table, slot)) return destroyEntry;
  int ordinary = 0;
  for (int k = 0; k < slot; ++k)
    if (!IsDestructorSlot(table, k)) ++ordinary;
  return firstOrdinaryEntry + ordinary;
}

void ReleasedInstanceTrap(void* object, int slot, uintptr_t returnAddress) {
  EnsureCheckerInitialized();
  const TTrackedBlockHeader header = *TTrackedBlockHeader::OfUserData(object);
  const void* table = header.ReleasedClass;
  const std::string method =
      VirtualMethodText(table ? EntryOfSlot(table, slot) : firstOrdinaryEntry + slot);
  const std::string className = table ? ClassName(ClassOfTable(table)) : "";
  RaiseAndCatch<EBadInstance>("Call " + method + " on a FREED instance of " + className +
                                  " (destroyed at " + DescribeAddress(header.DestroyedAt) +
                                  " - had been created at " + DescribeAddress(header.CallStack[0]) +
                                  ")",
                              CallSite(returnAddress));
  if (UnwindOnNextFinding) {
    for (int level = 1; level < CallStackDepth; ++level) {
      const uintptr_t site = header.CallStack[static_cast<size_t>(level)];
      if (site > 0)
        RaiseAndCatch<EStackUnwinding>(
            "Unwinding level " + std::string(1, static_cast<char>('0' + level)), site);
    }
  }
  UnwindOnNextFinding = false;
}

void ReleasedInterfaceTrap(uintptr_t returnAddress) {
  const uintptr_t site = CallSite(returnAddress);
  ReportHeader += "\r\nException: Calling an interface method on an freed object instance @ " +
                  DescribeAddress(site) + "\r\n";
  RaiseAndCatch<EInterfaceFreedInstance>("Calling an interface method on an freed object instance",
                                         site);
}

}  // namespace tessaro::memcheck
