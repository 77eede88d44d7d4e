// The resources themselves are compiled in by resources/CMakeLists.txt and registered with
// Qt's resource system before main; a static library needs one source of its own.
