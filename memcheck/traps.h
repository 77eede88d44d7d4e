#pragma once
// Traps for calls through released objects.
//
// When the allocation hooks release an object, they keep its memory and lead its table
// pointer to ReleasedInstanceTable (and the table pointers of its further bases to
// ReleasedInterfaceTable). A later virtual call through the object then lands in a trap
// entry instead of the method: the trap reports which method was called on which released
// object, and returns to the caller without running anything.
//
// The tables are laid out like the virtual tables of the Itanium C++ ABI that the compiler
// calls through: offset-to-top and type information before the address point, then one
// function pointer per virtual slot. Every entry of the instance table is a function of its
// own that knows its slot.

#include <cstdint>
#include <string>

namespace tessaro::memcheck {

// Virtual slots a trap table covers.
inline constexpr int TrapTableSize = 201;

// The class the trap tables name as a released object's class: its type information stands
// before their address points.
class ReleasedInstance {
 public:
  virtual void Released();

 protected:
  ~ReleasedInstance() = default;
};

// Address points of the two tables: what a released object's table pointers are set to.
const void* ReleasedInstanceTable();
const void* ReleasedInterfaceTable();
// Fills both tables; part of the one-time set-up.
void FillTrapTables();

// The method named by entry i (0-based) of the checker's numbering: entries 0 to 7 are the
// eight built-in methods of the root class, Destroy last; entry 8 and above are ordinary
// virtual methods, named "9° virtual method" and up.
std::string VirtualMethodText(int index);
// The checker's entry for a slot of a class's table: the destructor's two slots are Destroy,
// the other slots are the ordinary virtual methods in their order.
int EntryOfSlot(const void* table, int slot);

// Reached only through the tables. object: the released object; slot: the slot called;
// returnAddress: where the faulty call returns to.
void ReleasedInstanceTrap(void* object, int slot, uintptr_t returnAddress);
void ReleasedInterfaceTrap(uintptr_t returnAddress);

}  // namespace tessaro::memcheck
