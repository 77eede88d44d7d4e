// Our executable's own debug information: ELF with DWARF, read with libdw into the same lists
// as the TD32 reader fills, so that descriptions keep one form. A unit is a run of line rows
// from one source file (a header's inline code makes a unit of its own between two runs of
// its including file); a routine is one code range of a function.

#include <dwarf.h>
#include <elfutils/libdw.h>
#include <gelf.h>
#include <link.h>

#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "memcheck/debuginfo.h"
#include "memcheck/state.h"

namespace tessaro::memcheck {

namespace {

// Link-time address ranges of the file's code. Debug information of code the linker threw
// away (functions kept once out of several files) points outside them, usually at 0.
class TCodeRanges {
 public:
  explicit TCodeRanges(Elf* elf) {
    size_t count = 0;
    if (!elf || elf_getphdrnum(elf, &count) != 0) return;
    for (size_t i = 0; i < count; ++i) {
      GElf_Phdr header;
      if (gelf_getphdr(elf, static_cast<int>(i), &header) && header.p_type == PT_LOAD &&
          (header.p_flags & PF_X))
        ranges_.push_back({header.p_vaddr, header.p_vaddr + header.p_memsz});
    }
  }
  // Whether [first, last] lies in the code and fits the lists' 32-bit offsets.
  bool Holds(Dwarf_Addr first, Dwarf_Addr last) const {
    if (last > std::numeric_limits<uint32_t>::max()) return false;
    for (const auto& [begin, end] : ranges_)
      if (first >= begin && first <= last && last < end) return true;
    return false;
  }

 private:
  std::vector<std::pair<Dwarf_Addr, Dwarf_Addr>> ranges_;
};

std::string FileNamePart(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

// Reads the routines of one compilation unit. A routine is named with its scopes (namespaces,
// classes, enclosing functions): "tessaro::memcheck::Foo::Bar". A member function defined
// outside its class names its declaration, whose scope is the class; so names are resolved
// once the whole unit has been walked.
class TRoutineReader {
 public:
  explicit TRoutineReader(const TCodeRanges& code) : code_(code) {}

  void Read(Dwarf_Die* unit) {
    Walk(unit, "");
    for (TPending& routine : pending_) {
      const std::string& name = NameOf(routine.die);
      for (const auto& [start, end] : routine.ranges)
        RegisterRoutine(name, static_cast<uint32_t>(start), static_cast<uint32_t>(end - start));
    }
  }

 private:
  struct TPending {
    Dwarf_Die die;
    std::vector<std::pair<Dwarf_Addr, Dwarf_Addr>> ranges;
  };

  void Walk(Dwarf_Die* parent, const std::string& scope) {
    Dwarf_Die child;
    if (dwarf_child(parent, &child) != 0) return;
    do {
      const char* name = dwarf_diename(&child);
      switch (dwarf_tag(&child)) {
        case DW_TAG_inlined_subroutine: break;  // part of the routine it was inlined in
        case DW_TAG_namespace:
          Walk(&child, scope + (name ? name : "(anonymous namespace)") + "::");
          break;
        case DW_TAG_class_type:
        case DW_TAG_structure_type:
        case DW_TAG_union_type: Walk(&child, name ? scope + name + "::" : scope); break;
        case DW_TAG_subprogram: {
          const std::string qualified = scope + (name ? name : "");
          qualified_[dwarf_dieoffset(&child)] = qualified;
          TPending routine{child, {}};
          Dwarf_Addr base, start, end;
          for (ptrdiff_t next = 0; (next = dwarf_ranges(&child, next, &base, &start, &end)) > 0;)
            if (end > start && code_.Holds(start, end - 1)) routine.ranges.push_back({start, end});
          if (!routine.ranges.empty()) pending_.push_back(routine);
          Walk(&child, qualified + "::");  // local classes
          break;
        }
        default: Walk(&child, scope);  // lexical blocks
      }
    } while (dwarf_siblingof(&child, &child) == 0);
  }

  // The name of the declaration a definition leads to, through the abstract instance of an
  // inlined function and the declaration of a member function.
  const std::string& NameOf(Dwarf_Die die) {
    const Dwarf_Off own = dwarf_dieoffset(&die);
    for (int step = 0; step < 8; ++step) {
      Dwarf_Attribute attribute;
      Dwarf_Die origin;
      if (!(dwarf_attr(&die, DW_AT_specification, &attribute) ||
            dwarf_attr(&die, DW_AT_abstract_origin, &attribute)) ||
          !dwarf_formref_die(&attribute, &origin))
        break;
      die = origin;
    }
    const auto found = qualified_.find(dwarf_dieoffset(&die));
    return found != qualified_.end() ? found->second : qualified_[own];
  }

  const TCodeRanges& code_;
  std::unordered_map<Dwarf_Off, std::string> qualified_;
  std::vector<TPending> pending_;
};

// Cuts a unit's line rows into runs of one source file. Each run ends with an entry one byte
// before the next row's address, carrying the run's last line, so that the unit covers its
// code up to where the next one starts.
class TLineRuns {
 public:
  explicit TLineRuns(const TCodeRanges& code) : code_(code) {}

  void Row(const char* file, Dwarf_Addr address, int line, bool endOfSequence) {
    // A sequence whose start lies outside the code describes code the linker dropped:
    // its rows restart from 0 and would land on code of others.
    if (sequenceStart_) sequenceInCode_ = code_.Holds(address, address);
    sequenceStart_ = endOfSequence;
    if (endOfSequence || file != file_) Close(address);
    if (endOfSequence || !file || !sequenceInCode_ || !code_.Holds(address, address)) return;
    file_ = file;
    rows_.push_back({static_cast<uint32_t>(address), static_cast<uint32_t>(line)});
  }

  void Close(Dwarf_Addr next) {
    if (file_ && !rows_.empty()) {
      const TAddressToLine last = rows_.back();
      if (next > last.Address + 1u && code_.Holds(next - 1, next - 1))
        rows_.push_back({static_cast<uint32_t>(next - 1), last.Line});
      TUnitDebugInfos unit(FileNamePart(file_), 0);
      unit.LineTable = std::move(rows_);
      RegisterUnit(std::move(unit));
    }
    file_ = nullptr;
    rows_.clear();
  }

 private:
  const TCodeRanges& code_;
  const char* file_ = nullptr;
  std::vector<TAddressToLine> rows_;
  bool sequenceStart_ = true;
  bool sequenceInCode_ = false;
};

void ReadLines(Dwarf_Die* unit, const TCodeRanges& code) {
  Dwarf_Lines* lines = nullptr;
  size_t count = 0;
  if (dwarf_getsrclines(unit, &lines, &count) != 0) return;
  TLineRuns runs(code);
  Dwarf_Addr address = 0;
  for (size_t i = 0; i < count; ++i) {
    Dwarf_Line* row = dwarf_onesrcline(lines, i);
    int line = 0;
    bool end = false;
    if (!row || dwarf_lineaddr(row, &address) != 0 || dwarf_lineno(row, &line) != 0 ||
        dwarf_lineendsequence(row, &end) != 0)
      continue;
    runs.Row(dwarf_linesrc(row, nullptr, nullptr), address, line, end);
  }
  runs.Close(address);
}

}  // namespace

void ReadDwarfDebugInfo(int fd) {
  Dwarf* dwarf = dwarf_begin(fd, DWARF_C_READ);
  if (!dwarf) return;
  const TCodeRanges code(dwarf_getelf(dwarf));
  Dwarf_CU* unit = nullptr;
  Dwarf_Die unitDie;
  uint8_t unitType = 0;
  while (dwarf_get_units(dwarf, unit, &unit, nullptr, &unitType, &unitDie, nullptr) == 0) {
    if (unitType != DW_UT_compile && unitType != DW_UT_partial) continue;
    ReadLines(&unitDie, code);
    TRoutineReader(code).Read(&unitDie);
  }
  dwarf_end(dwarf);
}

void ComputeCodeBase() {
  // The first object dl_iterate_phdr reports is the program itself; its load bias turns
  // the link-time addresses of its debug information into run-time ones.
  CodeBase = 0;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        CodeBase = info->dlpi_addr;
        return 1;
      },
      nullptr);
}

}  // namespace tessaro::memcheck
