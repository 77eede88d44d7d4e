# Shared build helpers.

# Warnings for our own targets.
function(tessaro_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(TESSARO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# tessaro_library(<name> [DEPENDS <targets>...])
# A static library made of every .cpp/.c below the calling folder. Sources are globbed so
# that each subsystem can grow file by file; a folder without sources yet gives an
# interface library, so that dependants link all the same.
function(tessaro_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
    tessaro_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
  endif()
endfunction()

# tessaro_test(<name> LABELS <labels> SOURCES <files> DEPENDS <targets>
#              [TIMEOUT <seconds>] [RESOURCE_LOCK <resource>] [PORT_JEU])
# A GoogleTest executable whose cases are registered with CTest under the given labels. Cases
# that share a resource (a fixed TCP port) name it in RESOURCE_LOCK, and CTest then never runs
# two of them at once; they cost the most (tessaro_cout_verrou), so that their chain starts
# first, beside the others, rather than running alone at the end. PORT_JEU: the cases use the
# game's TCP port, 2201; each runs through tessaro_reseau_prive (tests/common/reseauprive.cpp),
# in a network of its own or, where the system gives none, under a lock every run of the tests
# then takes, and they take the CTest lock "port2201".
set(tessaro_cout_verrou 1000)
function(tessaro_test name)
  cmake_parse_arguments(ARG "PORT_JEU" "TIMEOUT;RESOURCE_LOCK" "LABELS;SOURCES;DEPENDS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 600)
  endif()
  if(ARG_PORT_JEU)
    set(ARG_RESOURCE_LOCK port2201)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} tessaro_testsupport GTest::gtest GTest::gtest_main GTest::gmock)
  tessaro_warnings(${name})
  if(ARG_PORT_JEU)
    # The discovery and every case run behind the launcher: through TEST_LAUNCHER where CMake
    # has it (3.29); before, through CROSSCOMPILING_EMULATOR, which those versions apply to
    # native builds too.
    if(CMAKE_VERSION VERSION_GREATER_EQUAL 3.29)
      set_target_properties(${name} PROPERTIES TEST_LAUNCHER $<TARGET_FILE:tessaro_reseau_prive>)
    else()
      set_target_properties(${name} PROPERTIES
                            CROSSCOMPILING_EMULATOR $<TARGET_FILE:tessaro_reseau_prive>)
    endif()
    add_dependencies(${name} tessaro_reseau_prive)
  endif()
  gtest_discover_tests(${name}
    TEST_LIST ${name}_TESTS
    PROPERTIES TIMEOUT ${ARG_TIMEOUT}
    DISCOVERY_TIMEOUT 60)
  # The labels (a list the discovery would split) and the lock go on the cases it found, from
  # a script CTest reads after the discovery's own.
  set(properties "LABELS \"${ARG_LABELS}\"")
  if(ARG_RESOURCE_LOCK)
    string(APPEND properties " RESOURCE_LOCK ${ARG_RESOURCE_LOCK} COST ${tessaro_cout_verrou}")
  endif()
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake)
  file(WRITE ${script}
       "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES ${properties})\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()
