#pragma once
// The usual property setter of the scene classes: Class::SetName(v) stores a changed value in
// `field` and then runs `notify` (rebuild the display list, tell the dependants), and does
// nothing when the value is the same, so that an unchanged property costs no redraw.

#define GL3D_SETTER(Class, Name, field, notify) \
  void Class::Set##Name(decltype(field) v) {    \
    if (v == field) return;                     \
    field = v;                                  \
    notify;                                     \
  }
